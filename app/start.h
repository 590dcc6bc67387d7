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

  // The controls keep the design's names; each says what it is. What they show is the
  // program's state (the fields further down), not a fact of their own.

  // Top: the tool bar, docked in the cool bar or floating.
  TCoolBar CoolBar1{this, "CoolBar1"};
  TToolBar ToolBar1{&CoolBar1, "ToolBar1"};
  TPbBtn PbBtn6{&ToolBar1, "PbBtn6"};     // show the main window again, or hide it
  TPbBtn PbBtn3{&ToolBar1, "PbBtn3"};     // make a sub-folder
  TPbBtn PbBtn4{&ToolBar1, "PbBtn4"};     // delete the chosen files
  TButton Button1{&ToolBar1, "Button1"};  // the narrow gap between the groups of buttons
  TPbBtn PbBtn5{&ToolBar1, "PbBtn5"};     // copy the chosen file back onto the clipboard
  TPbBtn PbBtn2{&ToolBar1, "PbBtn2"};     // save the clipboard now
  TLabel Label5{this, "Label5"};          // the program's name
  TLabel Label8{this, "Label8"};  // "クリップボード": red while a save empties the clipboard
  // The clipboard indicator: the copied picture reduced into a box of kClipBox (Image2), the
  // text icon (Image3), the empty icon (Image4).
  static constexpr int kClipBox = 45;
  TImage Image2{this, "Image2"};
  TImage Image3{this, "Image3"};
  TImage Image4{this, "Image4"};
  TLabel Label11{this, "Label11"};  // "コンテンツ", over the content box
  // The content box: the picture being saved reduced into kSaveBox, or the chosen or saved
  // file into kPreviewBox (Image1); the placeholder (Image5); a text's lines (Memo1). A click
  // on the picture or the text opens it in the viewer.
  static constexpr int kSaveBox = 73;
  static constexpr int kPreviewBox = 78;
  TImage Image1{this, "Image1"};
  TImage Image5{this, "Image5"};
  TMemo Memo1{this, "Memo1"};
  TPbBtn PbBtn1{this, "PbBtn1"};  // the big save button
  // Destination and name.
  TLabel Label6{this, "Label6"};    // "保存先"
  TLabel Label12{this, "Label12"};  // "自動保存" while automatic saving is on
  TLabel Label7{this, "Label7"};    // the picture format automatic saving writes
  TLabel Label13{this, "Label13"};  // the text extension automatic saving writes
  TLabel Label3{this, "Label3"};    // the destination folder
  TLabel Label4{this, "Label4"};    // "ファイル名"
  TLabel Label1{this, "Label1"};    // the next file's name
  // The lists: drive, folder (its pop-up makes a sub-folder), files of the chosen format (its
  // pop-up deletes).
  TDriveComboBox DriveComboBox1{this, "DriveComboBox1"};
  TDirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
  TFileListBox FileListBox1{this, "FileListBox1"};
  // Options and name.
  TCheckBox CBView{this, "CBView"};              // the viewer follows the chosen file
  TCheckBox CBAutoSave{this, "CBAutoSave"};      // automatic saving
  TCheckBox CBOverWrite{this, "CBOverWrite"};    // a click replaces an existing file unasked
  TRadioGroup RadioGroup1{this, "RadioGroup1"};  // the format: jpg, png, bmp, the text's
  TRadioGroup RadioGroup2{this, "RadioGroup2"};  // the number style: #0, #00, #000
  TLabel Label10{this, "Label10"};               // "基準文字列"
  TCheckBox CBSeque{this, "CBSeque"};            // the name carries the number
  TEdit EdFname{this, "EdFname"};                // the base string
  TEdit EdDummy{this, "EdDummy"};      // under the number field: the up-down's own, never shown
  TEdit EdNumber{this, "EdNumber"};    // the number in its style, or as typed
  TUpDown UpDown1{this, "UpDown1"};    // the number's arrows
  TButton BtnCopy{this, "BtnCopy"};    // copy the chosen file back
  TPbBtn PbSave{this, "PbSave"};       // save: red while the clipboard holds a copy
  TButton BtnReset{this, "BtnReset"};  // the number back to 0
  TButton Button3{this, "Button3"};    // quit, after a question
  TCheckBox CBSave{this, "CBSave"};    // keep the settings file on quitting
  TLabel Label9{this, "Label9"};       // "(c) memotray"

  // Menus.
  TMainMenu MainMenu1;
  TMenuItem File1{"File1", "ファイル(&F)", &MainMenu1.Items};
  TMenuItem ExtType{"ExtType", "", &File1};  // switches the letter case, naming the other one
  TMenuItem N15{"N15", "テキストファイル拡張子", &File1};
  TMenuItem N5{"N5", "自動保存の対象", &File1};                // the automatic-saving target:
  TMenuItem N9{"N9", "画像のみ", &N5};                         //   pictures
  TMenuItem N10{"N10", "テキストのみ", &N5};                   //   texts
  TMenuItem N11{"N11", "画像，テキストともに", &N5};           // both, and the emptied clipboard
  TMenuItem OpenFolder{"OpenFolder", "保存先を開く", &File1};  // the folder in Explorer
  TMenuItem Exit1{"Exit1", "終了(&Q)", &File1};
  TMenuItem Edit1{"Edit1", "編集(&E)", &MainMenu1.Items};
  TMenuItem MKFolder{"MKFolder", "フォルダの作成", &Edit1};
  TMenuItem DelFile{"DelFile", "ファイルの削除", &Edit1};
  TMenuItem N13{"N13", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする", &Edit1};
  TMenuItem Show1{"Show1", "表示(&D)", &MainMenu1.Items};
  TMenuItem N4{"N4", "ツールバー表示", &Show1};
  TMenuItem N12{"N12", "実大サイズ画像", &Show1};  // hidden: shows the viewer's real-size mode
  TMenuItem N14{"N14", "起動画面を消す", &Show1};  // hides the main window, the tool bar stays
  TMenuItem N6{"N6", "オプション(&O)", &MainMenu1.Items};
  TMenuItem N7{"N7", "保存してｸﾘｯﾌﾟﾎﾞｰﾄﾞを空にする", &N6};  // empty the clipboard after a save
  TMenuItem N16{"N16", "テキストをすべてUTF-8(BOMなし)で保存", &N6};
  TMenuItem N17{"N17", "PNGを最小サイズで保存", &N6};       // PNG in its smallest lossless form
  TMenuItem N18{"N18", "WebPを非可逆(品質90)で保存", &N6};  // WebP lossy, not lossless
  TMenuItem N19{"N19", "閉じても通知領域に常駐", &N6};      // the close box hides, the icon stays
  TMenuItem N20{"N20", "ホットキー", &N6};                  // the keys that save from anywhere:
  TMenuItem N21{"N21", "なし", &N20};                       //   none, then the choices of hotkey.h
  TMenuItem Help1{"Help1", "ヘルプ(&H)", &MainMenu1.Items};
  TMenuItem Tutorial1{"Tutorial1", "使い方", &Help1};
  TMenuItem About1{"About1", "バージョン情報", &Help1};
  TPopupMenu PopupMenu1{"PopupMenu1"};  // the file list's
  TMenuItem Delete1{"Delete1", "削除", &PopupMenu1.Items};
  TMenuItem N1{"N1", "キャンセル", &PopupMenu1.Items};
  TPopupMenu PopupMenu2{"PopupMenu2"};  // the folder list's
  TMenuItem N2{"N2", "フォルダ新規作成", &PopupMenu2.Items};
  TMenuItem N3{"N3", "キャンセル", &PopupMenu2.Items};
  TPopupMenu PopupMenu3{"PopupMenu3"};  // the notification-area icon's
  TMenuItem TraySave{"TraySave", "今すぐ保存", &PopupMenu3.Items};
  TMenuItem TrayAutoSave{"TrayAutoSave", "自動保存", &PopupMenu3.Items};
  TMenuItem TrayOpenFolder{"TrayOpenFolder", "保存先を開く", &PopupMenu3.Items};
  TMenuItem TrayShow{"TrayShow", "ウィンドウを表示", &PopupMenu3.Items};
  TMenuItem TrayExit{"TrayExit", "終了", &PopupMenu3.Items};

  // Start-up and quitting.
  void FormCreate(TObject* sender);
  void Button3Click(TObject* sender);
  void Exit1Click(TObject* sender);
  void OpenFolderClick(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormEndSession(TObject* sender);
  // Naming and numbers.
  void EdFnameChange(TObject* sender);
  void EdNumberChange(TObject* sender);
  void UpDown1Click(TObject* sender, TUDBtnType button);
  void BtnResetClick(TObject* sender);
  void CBSequeClick(TObject* sender);
  void RadioGroup2Click(TObject* sender);
  void RadioGroup1Click(TObject* sender);
  void ExtTypeClick(TObject* sender);
  void NameClockTimer(TObject* sender);
  // Lists, deleting, sub-folders.
  void DirectoryListBox1Change(TObject* sender);
  void FileListBox1Change(TObject* sender);
  void Delete1Click(TObject* sender);
  void N2Click(TObject* sender);
  // Text extension.
  void N15Click(TObject* sender);
  // Saving the clipboard, and the options of saving.
  void PbSaveClick(TObject* sender);
  void N7Click(TObject* sender);
  void N16Click(TObject* sender);
  void N17Click(TObject* sender);
  void N18Click(TObject* sender);
  void N13Click(TObject* sender);
  void CBOverWriteClick(TObject* sender);
  void CBSaveClick(TObject* sender);
  // Preview of the chosen file and the copy back onto the clipboard.
  void FileListBox1Click(TObject* sender);
  void CBViewClick(TObject* sender);
  void BtnCopyClick(TObject* sender);
  // Clipboard indicator and automatic saving.
  void CwClipDetector1ClipChange(TObject* sender);
  void CBAutoSaveClick(TObject* sender);
  void N9Click(TObject* sender);
  void N10Click(TObject* sender);
  void N11Click(TObject* sender);
  // The viewer window.
  void Image1Click(TObject* sender);
  void Memo1Click(TObject* sender);
  void N12Click(TObject* sender);
  // The tool bar, hiding and showing the main window, the help and version windows.
  void CoolBar1UnDock(TObject* sender, TControl* client, bool& allow);
  void CoolBar1DockDrop(TObject* sender, TControl* client, int x, int y);
  void ToolBar1Click(TObject* sender);
  void N4Click(TObject* sender);
  void N14Click(TObject* sender);
  void PbBtn6Click(TObject* sender);
  // The notification-area icon, its menu, staying there, and the hotkey.
  void TrayIcon1Click(TObject* sender);
  void TrayAutoSaveClick(TObject* sender);
  void TrayShowClick(TObject* sender);
  void N19Click(TObject* sender);
  void HotKeyChoiceClick(int number);
  void FormMinimize(TObject* sender);
  void Tutorial1Click(TObject* sender);
  void About1Click(TObject* sender);
  void AnotherStart(TObject* sender);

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
  std::string FIniPath;  // the settings file, in the folder the program started in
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
  void ShowContentPlaceholder();
  void ReadSettings(std::string& folder);
  void ApplySettings(const TSettings& settings, std::string& folder);
  void KeepOrDropSettings();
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
  void PutOwnCopy(const TClipContent& content);
  bool IsOwnCopy(std::uint32_t sequence);
  std::shared_ptr<const TBitmap> ReadPictureOnce();
  std::optional<TTakenPicture> TakePictureOnce();
  void ShowClipThumbnail(const TBitmap& picture);
  void ShowPictureBeingSaved(const TBitmap& picture);
  bool ChooseFormatToSave(TClipKind kind);
  std::optional<TSaveJob> TakeCopy(TCopyOnClipboard& copy);
  std::optional<TClipText> ReadTextOfThisCopy();
  bool RefuseUnreadyName(int shownBefore, TSaveHow how);
  void SayClipboardEmpty();
  void ShowNameError();
  void ShowInContentBox(const std::shared_ptr<const TBitmap>& picture, int width, int height);
  void ShowLinesInContentBox(const std::vector<std::string>& lines);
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
  std::optional<std::uint32_t> ownCopySequence_;   // the count of the last copy back
  std::string lastSaved_;          // the file saved last into the folder the list shows
  bool closeWhenWritten_ = false;  // closing waits for the copies still being written
  bool quitting_ = false;          // a command to end the program, not the close box
  bool sessionEndHeldUp_ = false;  // the system shows the reason the end waits
  int hotKeyTaken_ = 0;            // the hotkey registered now; 0 none
  int hotKeyRefusalSaid_ = 0;      // the hotkey whose refusal was said last
  std::vector<std::unique_ptr<TMenuItem>> hotKeyItems_;  // the choices under N20
  // Posted ends of saves run only while the window is there to take them.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<TSavingThread> saver_;

 public:
  // Shows the next name afresh every second while the base string carries the clock's fields.
  TTimer NameClock{this, "NameClock"};
  // The icon in the notification area, shown while the program runs; its tip names the next
  // file. The hotkey saves the clipboard without bringing a window forward.
  TTrayIcon TrayIcon1{this, "TrayIcon1"};
  TGlobalHotKey HotKey1{this, "HotKey1"};
  // The clipboard change detector; it joins the viewer chain when its handler is assigned,
  // while the window is made, and leaves it when the window goes. Declared last, it is the
  // first member destroyed: no notification reaches the window's controls as they go.
  TCwClipDetector CwClipDetector1{this, "CwClipDetector1"};
};

extern TStart* Start;
