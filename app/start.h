#pragma once
// The main window: the destination folder, the file name and format, the indicators of what
// the clipboard and the last saved file hold, the menus. Its state is one plain struct
// (mainstate.h) that its handlers change and ShowState shows; what it decides lives in the
// models it fills from that state: the naming (naming.h), the settings file (settings.h), the
// save (clipsave.h), and the table of formats (fileformat.h).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chosenfile.h"
#include "app/clipread.h"
#include "app/clipsave.h"
#include "app/fileformat.h"
#include "app/mainstate.h"
#include "app/naming.h"
#include "app/savejob.h"
#include "app/savingthread.h"
#include "app/settings.h"
#include "components/cwclipdetector.h"
#include "components/pbbtn.h"
#include "ui/clipbrd.h"
#include "ui/comctrls.h"
#include "ui/extctrls.h"
#include "ui/filectrl.h"
#include "ui/form.h"
#include "ui/globalhotkey.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"
#include "ui/timer.h"
#include "ui/trayicon.h"
#include "ui/version.h"

struct TThumbSize;

class TStart : public TForm {
 public:
  TStart();
  // The main window's caption, by which a second start of the program finds it.
  inline static const std::string kCaption = std::string("メモトレー　MEMOTRAY Ver") + kVersion;

  // Each control is named in the code by its role; the name string it is made with is the
  // design's, which the window ids that tests and tools find it by are made from. What the
  // controls show is the program's state (the fields further down), not a fact of their own.

  // Top: the tool bar, docked in the cool bar or floating.
  TCoolBar ToolBarDock{this, "CoolBar1"};
  TToolBar ToolBar{&ToolBarDock, "ToolBar1"};
  TPbBtn ShowHideButton{&ToolBar, "PbBtn6"};  // show the main window again, or hide it
  TPbBtn MakeFolderButton{&ToolBar, "PbBtn3"};
  TPbBtn DeleteButton{&ToolBar, "PbBtn4"};  // delete the chosen files
  TButton ToolBarGap{&ToolBar, "Button1"};  // the narrow gap between the groups of buttons
  TPbBtn ToolCopyBackButton{&ToolBar, "PbBtn5"};
  TPbBtn ToolSaveButton{&ToolBar, "PbBtn2"};
  TLabel ProgramName{this, "Label5"};
  TLabel ClipboardCaption{this, "Label8"};  // red while a save empties the clipboard
  // The clipboard indicator: the copied picture reduced into a box of kClipBox, the text icon,
  // the empty icon.
  static constexpr int kClipBox = 45;
  TImage ClipPicture{this, "Image2"};
  TImage ClipTextIcon{this, "Image3"};
  TImage ClipEmptyIcon{this, "Image4"};
  TLabel ContentCaption{this, "Label11"};  // "コンテンツ", over the content box
  // The content box: the picture being saved reduced into kSaveBox, or the chosen or saved
  // file into kPreviewBox; the placeholder; a text's lines. A click on the picture or the text
  // opens it in the viewer.
  static constexpr int kSaveBox = 73;
  static constexpr int kPreviewBox = 78;
  TImage ContentPicture{this, "Image1"};
  TImage ContentPlaceholder{this, "Image5"};
  TMemo ContentText{this, "Memo1"};
  TPbBtn BigSaveButton{this, "PbBtn1"};
  // Destination and name.
  TLabel DestinationCaption{this, "Label6"};  // "保存先"
  TLabel AutoSaveSign{this, "Label12"};       // "自動保存" while automatic saving is on
  TLabel AutoFormatSign{this, "Label7"};      // the picture format automatic saving writes
  TLabel AutoTextExtSign{this, "Label13"};    // the text extension automatic saving writes
  TLabel DestinationFolder{this, "Label3"};
  TLabel FileNameCaption{this, "Label4"};  // "ファイル名"
  TLabel NextFileName{this, "Label1"};
  // The lists: drive, folder (its pop-up makes a sub-folder), files of the chosen format (its
  // pop-up deletes).
  TDriveComboBox DriveList{this, "DriveComboBox1"};
  TDirectoryListBox FolderList{this, "DirectoryListBox1"};
  TFileListBox FileList{this, "FileListBox1"};
  // Options and name.
  TCheckBox ViewerFollowsBox{this, "CBView"};  // the viewer follows the chosen file
  TCheckBox AutoSaveBox{this, "CBAutoSave"};
  TCheckBox OverwriteBox{this, "CBOverWrite"};         // a click replaces a file unasked
  TRadioGroup FormatChoice{this, "RadioGroup1"};       // the next file's format
  TRadioGroup NumberStyleChoice{this, "RadioGroup2"};  // #0, #00, #000
  TLabel BaseNameCaption{this, "Label10"};             // "基準文字列"
  TCheckBox NumberInNameBox{this, "CBSeque"};          // the name carries the number
  TEdit BaseName{this, "EdFname"};                     // the base string
  TEdit UpDownBuddy{this, "EdDummy"};  // under the number field: the arrows' own, never shown
  TEdit NumberEdit{this, "EdNumber"};  // the number in its style, or as typed
  TUpDown NumberArrows{this, "UpDown1"};
  TButton CopyBackButton{this, "BtnCopy"};      // copy the chosen file back onto the clipboard
  TPbBtn SaveButton{this, "PbSave"};            // red while the clipboard holds a copy
  TButton ResetNumberButton{this, "BtnReset"};  // the number back to 0
  TButton QuitButton{this, "Button3"};          // quit, after a question
  TCheckBox KeepSettingsBox{this, "CBSave"};    // keep the settings file on quitting
  TLabel Copyright{this, "Label9"};             // "(c) memotray"

  // Menus.
  TMainMenu MainMenu;
  TMenuItem FileMenu{"File1", "ファイル(&F)", &MainMenu.Items};
  // Switches the letter case of the extensions; its caption names the other case.
  TMenuItem ExtensionCase{"ExtType", "", &FileMenu};
  TMenuItem TextExtension{"N15", "テキストファイル拡張子", &FileMenu};
  TMenuItem AutoTargetMenu{"N5", "自動保存の対象", &FileMenu};
  TMenuItem AutoTargetPictures{"N9", "画像のみ", &AutoTargetMenu};
  TMenuItem AutoTargetTexts{"N10", "テキストのみ", &AutoTargetMenu};
  // Both kinds, and the emptied clipboard.
  TMenuItem AutoTargetBoth{"N11", "画像，テキストともに", &AutoTargetMenu};
  TMenuItem OpenFolder{"OpenFolder", "保存先を開く", &FileMenu};  // the folder in Explorer
  TMenuItem Quit{"Exit1", "終了(&Q)", &FileMenu};
  TMenuItem EditMenu{"Edit1", "編集(&E)", &MainMenu.Items};
  TMenuItem MakeFolder{"MKFolder", "フォルダの作成", &EditMenu};
  TMenuItem DeleteFiles{"DelFile", "ファイルの削除", &EditMenu};
  TMenuItem EmptyClipboard{"N13", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする", &EditMenu};
  TMenuItem ViewMenu{"Show1", "表示(&D)", &MainMenu.Items};
  TMenuItem RestoreToolBar{"N4", "ツールバー表示", &ViewMenu};
  TMenuItem RealSizeView{"N12", "実大サイズ画像", &ViewMenu};  // hidden: the viewer's mode
  TMenuItem HideWindow{"N14", "起動画面を消す", &ViewMenu};    // the tool bar stays
  TMenuItem OptionsMenu{"N6", "オプション(&O)", &MainMenu.Items};
  TMenuItem EmptyAfterSave{"N7", "保存してｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする", &OptionsMenu};
  TMenuItem TextsAsUtf8{"N16", "テキストをすべてUTF-8(BOMなし)で保存", &OptionsMenu};
  TMenuItem SmallestPng{"N17", "PNGを最小サイズで保存", &OptionsMenu};
  TMenuItem LossyWebp{"N18", "WebPを非可逆(品質90)で保存", &OptionsMenu};
  TMenuItem StayInTray{"N19", "閉じても通知領域に常駐", &OptionsMenu};
  // The keys that save from anywhere: none, then the choices of hotkey.h.
  TMenuItem HotKeyMenu{"N20", "ホットキー", &OptionsMenu};
  TMenuItem NoHotKey{"N21", "なし", &HotKeyMenu};
  TMenuItem RichText{"N22", "リッチテキストはその形式で保存 (HTML/RTF)", &OptionsMenu};
  TMenuItem StartAtSignIn{"N23", "Windows の起動時に開始", &OptionsMenu};
  TMenuItem HelpMenu{"Help1", "ヘルプ(&H)", &MainMenu.Items};
  TMenuItem HowToUse{"Tutorial1", "使い方", &HelpMenu};
  TMenuItem About{"About1", "バージョン情報", &HelpMenu};
  TPopupMenu FileListMenu{"PopupMenu1"};  // the file list's
  TMenuItem FileListDelete{"Delete1", "削除", &FileListMenu.Items};
  TMenuItem FileListCancel{"N1", "キャンセル", &FileListMenu.Items};
  TPopupMenu FolderListMenu{"PopupMenu2"};  // the folder list's
  TMenuItem FolderListMakeFolder{"N2", "フォルダ新規作成", &FolderListMenu.Items};
  TMenuItem FolderListCancel{"N3", "キャンセル", &FolderListMenu.Items};
  TPopupMenu TrayMenu{"PopupMenu3"};  // the notification-area icon's
  TMenuItem TraySave{"TraySave", "今すぐ保存", &TrayMenu.Items};
  TMenuItem TrayAutoSave{"TrayAutoSave", "自動保存", &TrayMenu.Items};
  TMenuItem TrayOpenFolder{"TrayOpenFolder", "保存先を開く", &TrayMenu.Items};
  TMenuItem TrayShow{"TrayShow", "ウィンドウを表示", &TrayMenu.Items};
  TMenuItem TrayExit{"TrayExit", "終了", &TrayMenu.Items};

  // The handlers, grouped as their files are. Start-up and quitting (start_create.cpp).
  void FormCreate(TObject* sender);
  void QuitButtonClick(TObject* sender);
  void QuitClick(TObject* sender);
  void OpenFolderClick(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormEndSession(TObject* sender);
  // Naming, numbers, the format and the text extension (start_naming.cpp).
  void BaseNameChange(TObject* sender);
  void NumberEditChange(TObject* sender);
  void NumberArrowsClick(TObject* sender, TUDBtnType button);
  void ResetNumberClick(TObject* sender);
  void NumberInNameClick(TObject* sender);
  void NumberStyleClick(TObject* sender);
  void FormatChoiceClick(TObject* sender);
  void ExtensionCaseClick(TObject* sender);
  void TextExtensionClick(TObject* sender);
  void NameClockTimer(TObject* sender);
  // Lists, deleting, sub-folders (start_lists.cpp).
  void FolderListChange(TObject* sender);
  void FileListChange(TObject* sender);
  void DeleteFilesClick(TObject* sender);
  void MakeFolderClick(TObject* sender);
  // Saving the clipboard now (start_takecopy.cpp) and emptying it (start_clipboard.cpp).
  void SaveNowClick(TObject* sender);
  void EmptyClipboardClick(TObject* sender);
  // Every option a person switches (start_options.cpp).
  void AutoSaveClick(TObject* sender);
  void AutoTargetPicturesClick(TObject* sender);
  void AutoTargetTextsClick(TObject* sender);
  void AutoTargetBothClick(TObject* sender);
  void EmptyAfterSaveClick(TObject* sender);
  void TextsAsUtf8Click(TObject* sender);
  void SmallestPngClick(TObject* sender);
  void LossyWebpClick(TObject* sender);
  void OverwriteClick(TObject* sender);
  void KeepSettingsClick(TObject* sender);
  void StayInTrayClick(TObject* sender);
  void ViewerFollowsClick(TObject* sender);
  void RichTextClick(TObject* sender);
  // Starting at sign-in (start_signin.cpp).
  void StartAtSignInClick(TObject* sender);
  // Preview of the chosen file and the copy back onto the clipboard (start_preview.cpp).
  void FileListClick(TObject* sender);
  void CopyBackClick(TObject* sender);
  // The clipboard indicator and automatic saving's reaction to a change (start_clipboard.cpp).
  void ClipboardChange(TObject* sender);
  // The viewer window (start_viewer.cpp).
  void ContentPictureClick(TObject* sender);
  void ContentTextClick(TObject* sender);
  void RealSizeViewClick(TObject* sender);
  void ViewerCloseClick(TObject* sender);
  void ViewerSizeClick(TObject* sender);
  // The tool bar, hiding and showing the main window, the help and version windows
  // (start_toolbar.cpp).
  void ToolBarUnDock(TObject* sender, TControl* client, bool& allow);
  void ToolBarDockDrop(TObject* sender, TControl* client, int x, int y);
  void ToolBarClick(TObject* sender);
  void RestoreToolBarClick(TObject* sender);
  void HideWindowClick(TObject* sender);
  void ShowHideClick(TObject* sender);
  void HowToUseClick(TObject* sender);
  void AboutClick(TObject* sender);
  void AnotherStart(TObject* sender);
  // The notification-area icon and its menu (start_tray.cpp), the hotkey (start_hotkey.cpp).
  void TrayIconClick(TObject* sender);
  void TrayAutoSaveClick(TObject* sender);
  void TrayShowClick(TObject* sender);
  void FormMinimize(TObject* sender);
  void HotKeyChoiceClick(int number);

  // Gives the windows made after this one what they reach of it (the viewer, the save window).
  void ConnectWindows();

  // Every copy handed to the saving thread written, and the window told of each, now. With
  // WaitForEachSave (the tests' choice) every save ends so before its handler returns.
  void FinishSaving();
  bool WaitForEachSave = false;
  TSavingThread& Saver() { return *saver_; }

  // The window's state: the handlers change it, ShowState shows it. Every handler connected to
  // a control ends by showing it; a handler shows it before it asks the person anything.
  TMainState State;
  std::string SettingsPath;  // the settings file (startplace.h says where)
  // Writes the state into the controls: the one place that does.
  void ShowState();

  // The next file's name and save path from the state.
  void UpdateFileName();
  void MakeSavePath();
  void EditTextExtension();
  void SaveSettings();
  // The full path of `name` in the current folder: no separator after a drive root.
  std::string FullPath(const std::string& name) const;

 private:
  void LayOut();
  void NameForScreenReaders();
  void LayOutTop();
  void LayOutDestination();
  void LayOutLists();
  void LayOutOptions();
  void LayOutMenus();
  void MakeHotKeyChoices();
  void ConnectHandlers();
  // A handler run with the state shown after it.
  void RunThenShow(const std::function<void()>& handler);
  TNotifyEvent ThenShow(TNotifyEvent handler);
  // The parts of ShowState.
  void ShowNaming();
  void ShowFormats();
  void ShowOptions();
  void ShowAutoSaving();
  void ShowClipboard();
  void ShowContent();
  void ShowWindows();
  void ShowTray();
  std::string NameLine() const;
  // The hotkey of the state taken from the system; one another program holds is said once.
  void TakeHotKey();
  // The main window hidden, the tool bar and the notification-area icon staying.
  void HideMainWindow();
  void ShowMainWindow();
  // Automatic saving turned on or off, by its box or the icon's menu.
  void TurnAutoSave(bool on);
  // A message box, after the state is shown: the person sees what the question is about.
  int Say(const std::string& text, const std::string& caption, TMessageButtons buttons);
  TNaming Naming() const;
  // A format chosen by program (none: no choice), with what a person's choice causes.
  void ChangeFormat(std::optional<TFileFormat> format);
  // The format or the text extension changed: the list's files, the name.
  void FormatChanged();
  // The folder the folder list shows became the destination.
  void FolderChanged(const std::string& folder);
  void ReadSettings(std::string& folder);
  void ApplySettings(const TSettings& settings, std::string& folder);
  void KeepOrDropSettings();
  void FollowSignInEntry();
  void StartHiddenAtSignIn();
  void SayFolderMissing(const std::string& remembered, const std::string& instead);
  std::shared_ptr<const TBitmap> OverBackground(const TBitmap& picture,
                                                const TThumbSize& shown) const;
  // How a save was asked for: a click asks before it replaces a file or saves a private copy;
  // an automatic save never replaces a file nor saves a private copy.
  enum class TSaveHow { ByClick, Automatic };
  // What the clipboard holds at a change or a click: its kind, whether its owner marked it
  // private, and the picture when the change's reaction has read it already.
  struct TCopyOnClipboard {
    TClipKind kind = TClipKind::Empty;
    bool secret = false;
    std::uint32_t sequence = 0;            // the clipboard's count of changes then
    std::optional<TTakenPicture> picture;  // as the reaction took it
  };
  void SaveCopy(TCopyOnClipboard copy, TSaveHow how);
  bool RefusePrivateCopy(TSaveHow how);
  bool ReportedAlready(const std::exception& failure);
  TClipContent TextContent(const std::vector<std::uint8_t>& bytes) const;
  TClipContent TextFileContent(const TChosenFile& file);
  void PutOwnCopy(const TClipContent& content);
  bool IsOwnCopy(std::uint32_t sequence);
  std::shared_ptr<const TBitmap> ReadPictureOnce();
  std::optional<TTakenPicture> TakePictureOnce();
  void SetClipThumbnail(const TBitmap& picture);
  void SetContentToPicture(const TBitmap& picture);
  bool ChooseFormatToSave(TClipKind kind);
  std::optional<TSaveJob> TakeCopy(TCopyOnClipboard& copy);
  std::optional<TClipText> ReadTextOfThisCopy();
  void TakeRichForm(TSaveJob& job, TRichCopy rich, TCopyOnClipboard& copy, bool alone);
  void SaveTakenCopy(TSaveJob job, const TCopyOnClipboard& copy, TSaveHow how);
  bool RefuseUnreadyName(int shownBefore, TSaveHow how);
  void SayClipboardEmpty();
  void SayNameError();
  std::optional<std::string> ChosenPathForViewer();
  void ConnectViewer();
  void RefreshName();
  void TakeTitle(bool text);
  std::string TitleOfClip(const TClipText& clip) const;
  bool RefuseBadName();
  bool MakeSaveFolders(bool& made);
  bool MayWrite(TSaveHow how, bool& mayReplace);
  bool TakeFreeName();
  void SayNumberPastLast();
  // A copy handed to the saving thread, as the window knows it until it is told the end.
  struct TPendingSave {
    std::string folder, name, path;
    int number = -1;  // the number it took; -1 without the number
    std::uint32_t sequence = 0;
    std::size_t signature = 0;  // of an automatic save, else 0
  };
  void StartSavingThread();
  // While copies wait to be written, the end of the session shows why it waits.
  void HoldUpSessionEndWhileWriting();
  void HandOver(TSaveJob job, std::uint32_t sequence, std::size_t signature);
  bool PendingWrites(const std::string& path) const;
  void SameCopyAnnouncedAgain(std::size_t signature, std::uint32_t sequence);
  void SaveWritten(TSaveDone& done);
  void WrittenElsewhere(TPendingSave& save, const TSaveDone& done);
  void CloseOnceWritten();
  void SaveFailed(std::uint64_t ticket, const TPendingSave& save, const std::string& error);
  void AfterSave(const TPendingSave& save, const TClipSnapshot& clip);
  void PreviewSaved(const TClipSnapshot& clip, const std::string& path);
  int ChosenFile() const;
  const TChosenFile& ReadChosen(const std::string& path);

  std::optional<TChosenFile> chosen_;  // the chosen file, read once for its choice
  bool autoNameErrorShown_ = false;    // the name error shown once during automatic saving
  int nameErrorsShown_ = 0;            // name errors shown so far
  TRepeatFilter repeats_;              // the last automatic save, against repeated announcements
  TRepeatFilter unreadable_;           // the last clipboard picture that could not be read
  std::map<std::uint64_t, TPendingSave> pending_;  // by ticket, until the window is told
  std::uint64_t lastTicket_ = 0;                   // of the copy handed over last
  std::optional<std::uint32_t> takenSequence_;     // the clipboard's count at the last copy taken
  bool puttingOwnCopy_ = false;                    // a file is being copied back
  std::string richExtension_;  // while a rich copy is saved: its form's extension
  std::optional<std::uint32_t> ownCopySequence_;  // the count of the last copy back
  std::string lastSaved_;          // the file saved last into the folder the list shows
  bool closeWhenWritten_ = false;  // closing waits for the copies still being written
  bool quitting_ = false;          // a command to end the program, not the close box
  bool sessionEndHeldUp_ = false;  // the system shows the reason the end waits
  int hotKeyTaken_ = 0;            // the hotkey registered now; 0 none
  int hotKeyRefusalSaid_ = 0;      // the hotkey whose refusal was said last
  std::vector<std::unique_ptr<TMenuItem>> hotKeyItems_;  // the choices under HotKeyMenu
  // Posted ends of saves run only while the window is there to take them.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<TSavingThread> saver_;

 public:
  // Shows the next name afresh every second while the base string carries the clock's fields.
  TTimer NameClock{this, "NameClock"};
  // The icon in the notification area, shown while the program runs; its tip names the next
  // file. The hotkey saves the clipboard without bringing a window forward.
  TTrayIcon TrayIcon{this, "TrayIcon1"};
  TGlobalHotKey HotKey{this, "HotKey1"};
  // The clipboard change detector; it joins the viewer chain when its handler is assigned,
  // while the window is made, and leaves it when the window goes. Declared last, it is the
  // first member destroyed: no notification reaches the window's controls as they go.
  TCwClipDetector ClipDetector{this, "CwClipDetector1"};
};

extern TStart* Start;
