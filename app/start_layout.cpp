// The main window as designed: every control at its place with its caption, hint, colour and
// font, and the menus.
#include <limits>
#include <string>
#include <vector>

#include "app/fileformat.h"
#include "app/start.h"
#include "forms/artwork.h"

TStart* Start = nullptr;

namespace {

TFont MakeFont(int height, bool bold, TColor color, const char* name = "ＭＳ Ｐゴシック") {
  return TFont{name, height, bold, color};
}

void Place(TControl& c, int left, int top, int width, int height, const std::string& caption = {},
           const std::string& hint = {}) {
  c.SetBounds(left, top, width, height);
  if (!caption.empty()) c.SetCaption(caption);
  if (!hint.empty()) {
    c.SetHint(hint);
    c.SetShowHint(true);
  }
}

}  // namespace

TStart::TStart() : TForm("Start") {
  SetCaption(kCaption);
  ClientWidth = 475;
  ClientHeight = 386;
  BorderStyle = TBorderStyle::bsSingle;
  Position = TPosition::poScreenCenter;
  SetColor(MakeColor(186, 220, 226));
  SetFont(MakeFont(13, true, clWindowText));
  Menu = &MainMenu;
  LayOut();
  NameForScreenReaders();
  LayOutMenus();
  MakeHotKeyChoices();
  ConnectHandlers();
  StartSavingThread();
  ClipDetector.SetOnClipChange(ThenShow([this](TObject* sender) { ClipboardChange(sender); }));
  // Tab follows the layout: the content box and the big save button at the top, the lists on
  // the left, then the right column from top to bottom, each row from left to right. The edit
  // under the number field is never seen, and so never focused.
  TabOrder = {&ContentText,  &BigSaveButton,     &DriveList,       &FolderList,
              &FileList,     &ViewerFollowsBox,  &AutoSaveBox,     &OverwriteBox,
              &FormatChoice, &NumberStyleChoice, &NumberInNameBox, &BaseName,
              &NumberEdit,   &CopyBackButton,    &SaveButton,      &ResetNumberButton,
              &QuitButton,   &KeepSettingsBox};
  BigSaveButton.TabStop = SaveButton.TabStop = true;
}

// The controls whose caption does not name them are named as the label beside them reads, or
// as what they show: the name a screen reader reads.
void TStart::NameForScreenReaders() {
  const std::pair<TControl*, const char*> names[] = {
      {&BaseName, "基準文字列"},         {&NumberEdit, "連番号"},
      {&NumberArrows, "連番号"},         {&DriveList, "ドライブ"},
      {&FolderList, "フォルダ"},         {&FileList, "ファイル"},
      {&ContentPicture, "コンテンツ"},   {&ContentPlaceholder, "コンテンツ"},
      {&ContentText, "コンテンツ"},      {&ClipPicture, "クリップボード"},
      {&ClipTextIcon, "クリップボード"}, {&ClipEmptyIcon, "クリップボード"},
      {&ToolBarDock, "ツールバー"},      {&ToolBarGap, "区切り"},
  };
  for (const auto& [control, name] : names) control->AccessibleName = name;
}

void TStart::LayOut() {
  LayOutTop();
  LayOutDestination();
  LayOutLists();
  LayOutOptions();
}

// The cool bar with its tool bar, the title, the clipboard indicator, the content box and the
// big save button.
void TStart::LayOutTop() {
  const TColor green = clGreen, red = clRed;
  Place(ToolBarDock, 0, 0, 475, 27);
  Place(ToolBar, TToolBar::kBandLeft, 0, 458, 23, "メモトレー", "ツールバーは移動できます");
  ToolBarDock.DockSite = true;
  ToolBar.HostDockSite = &ToolBarDock;
  const struct {
    TPbBtn& b;
    int left;
    const char* hint;
    int bevel;
  } tools[] = {{ShowHideButton, 0, "起動画面再表示", 1},
               {MakeFolderButton, 21, "フォルダ作成", 2},
               {DeleteButton, 42, "ファイル削除", 2},
               {ToolCopyBackButton, 68, "コピー", 2},
               {ToolSaveButton, 89, "保存", 2}};
  for (const auto& t : tools) {
    Place(t.b, t.left, 0, 21, 21, {}, t.hint);
    t.b.BevelWidth = t.bevel;
  }
  ShowHideButton.SetEnabled(false);
  Place(ToolBarGap, 63, 0, 5, 21);
  ShowHideButton.SetArtwork(&Artwork::MainWindowMiniature);
  MakeFolderButton.SetArtwork(&Artwork::NewFolder);
  DeleteButton.SetArtwork(&Artwork::Scissors);
  ToolCopyBackButton.SetArtwork(&Artwork::TwoDocuments);
  ToolSaveButton.SetArtwork(&Artwork::FloppyDisk);

  Place(ProgramName, 8, 40, 218, 21, "メモトレー /  MEMOTRAY");
  ProgramName.SetFont(MakeFont(21, true, red));
  Place(ClipboardCaption, 233, 31, 81, 13, "クリップボード");
  ClipboardCaption.SetFont(MakeFont(13, true, green));
  for (TImage* image : {&ClipPicture, &ClipTextIcon, &ClipEmptyIcon}) {
    Place(*image, 256, 48, 41, 41);
    image->SetStretch(true);
  }
  ClipPicture.SetArtwork(&Artwork::PictureIcon);
  ClipTextIcon.SetArtwork(&Artwork::TextIcon);
  ClipEmptyIcon.SetArtwork(&Artwork::EmptyIcon);
  Place(ContentCaption, 320, 30, 60, 13, "コンテンツ");
  ContentCaption.SetFont(MakeFont(13, true, green));
  Place(ContentPicture, 315, 46, 73, 73, {}, "クリックして拡大表示");
  ContentPicture.SetStretch(true);
  Place(ContentPlaceholder, 315, 46, 73, 73);
  ContentPlaceholder.SetStretch(true);
  ContentPlaceholder.SetArtwork(&Artwork::EmptyIcon);
  Place(ContentText, 315, 46, 73, 73, {}, "クリックして内容表示");
  ContentText.ReadOnly = true;
  ContentText.Flat = true;
  ContentText.WordWrap = false;
  ContentText.SetLines({"", "", "  TEXT"});
  ContentText.SetVisible(false);
  ContentText.SetColor(clWindow);
  Place(BigSaveButton, 403, 50, 64, 64, {}, "保存する");
  BigSaveButton.SetArtwork(&Artwork::Emblem);
}

// The destination folder, the announcement of automatic saving, the next file's name.
void TStart::LayOutDestination() {
  const TColor green = clGreen, navy = clNavy, red = clRed, purple = clPurple;
  Place(DestinationCaption, 8, 76, 42, 13, "保存先");
  DestinationCaption.SetFont(MakeFont(13, true, green));
  Place(AutoSaveSign, 80, 76, 50, 13);
  AutoSaveSign.SetFont(MakeFont(13, true, purple));
  Place(AutoFormatSign, 148, 76, 28, 13, "PNG");
  AutoFormatSign.SetFont(MakeFont(13, true, red));
  AutoFormatSign.SetVisible(false);
  Place(AutoTextExtSign, 199, 76, 28, 13, "TXT");
  AutoTextExtSign.SetFont(MakeFont(13, true, red));
  AutoTextExtSign.SetVisible(false);
  Place(DestinationFolder, 8, 94, 305, 13);
  DestinationFolder.SetFont(MakeFont(13, true, navy));
  Place(FileNameCaption, 8, 112, 60, 13, "ファイル名");
  FileNameCaption.SetFont(MakeFont(13, true, green));
  Place(NextFileName, 80, 112, 42, 13);
  NextFileName.SetFont(MakeFont(13, true, navy));
}

void TStart::LayOutLists() {
  const TFont listFont = MakeFont(12, true, clWindowText, "ＭＳ ゴシック");
  Place(DriveList, 8, 136, 289, 18, {}, "ドライブ選択");
  Place(FolderList, 8, 160, 153, 217, {}, "右ｸﾘｯｸでﾌｫﾙﾀﾞ新規作成");
  Place(FileList, 168, 160, 129, 217, {}, "選択して右ｸﾘｯｸで削除");
  for (TControl* list : {static_cast<TControl*>(&DriveList), static_cast<TControl*>(&FolderList),
                         static_cast<TControl*>(&FileList)}) {
    list->SetFont(listFont);
    list->SetColor(clWindow);
  }
  DriveList.DirList = &FolderList;
  FolderList.FileList = &FileList;
  FolderList.SetPopupMenu(&FolderListMenu);
  FileList.SetPopupMenu(&FileListMenu);
  FileList.SetMultiSelect(true);
  FileList.SetMask("*.jpg");
}

// The option and name column: check boxes, the two radio groups, the name, the number and
// the buttons.
void TStart::LayOutOptions() {
  const TColor green = clGreen, navy = clNavy, red = clRed, purple = clPurple;
  Place(ViewerFollowsBox, 308, 126, 73, 17, "ビューア", "画像またはテキスト表示");
  ViewerFollowsBox.SetFont(MakeFont(13, true, purple));
  Place(AutoSaveBox, 308, 144, 78, 15, "自動保存", "コピーすれば直ちに保存する");
  AutoSaveBox.SetFont(MakeFont(13, true, red));
  Place(OverwriteBox, 400, 144, 97, 17, "上書き");
  OverwriteBox.SetChecked(true);
  // As wide as the window leaves it, so that its caption and three columns show whole.
  Place(FormatChoice, 304, 160, 169, 57, "ファイル形式（拡張子）", "保存ファイル形式の指定");
  // Five formats in three columns of two rows: jpg png | bmp txt | webp, in the fixed-pitch
  // font of the number styles beside it, in which "webp" fits its column as "#000" does.
  FormatChoice.SetColumns(3);
  FormatChoice.SetFont(MakeFont(13, true, clWindowText, "ＭＳ ゴシック"));
  std::vector<std::string> formats;
  for (TFileFormat f : kFormats) formats.push_back(FormatLabel(f, "TXT"));
  FormatChoice.SetItems(formats);
  FormatChoice.SetItemIndex(IndexOfFormat(TFileFormat::Png));
  Place(NumberStyleChoice, 304, 218, 161, 33, "連番形式", "連番号桁数の指定");
  NumberStyleChoice.SetColumns(3);
  NumberStyleChoice.SetItems({"#0", "#00", "#000"});
  NumberStyleChoice.SetItemIndex(1);
  NumberStyleChoice.SetFont(MakeFont(13, true, clWindowText, "ＭＳ ゴシック"));
  for (TControl* c :
       {static_cast<TControl*>(&ViewerFollowsBox), static_cast<TControl*>(&AutoSaveBox),
        static_cast<TControl*>(&OverwriteBox), static_cast<TControl*>(&FormatChoice),
        static_cast<TControl*>(&NumberStyleChoice), static_cast<TControl*>(&NumberInNameBox),
        static_cast<TControl*>(&KeepSettingsBox)})
    c->SetColor(Color());
  Place(BaseNameCaption, 316, 259, 70, 13, "基準文字列");
  BaseNameCaption.SetFont(MakeFont(13, true, green));
  Place(NumberInNameBox, 404, 257, 65, 17, "連番号");
  NumberInNameBox.SetFont(MakeFont(13, true, green));
  NumberInNameBox.SetChecked(true);
  Place(BaseName, 312, 275, 101, 21, {},
        "連番号の前に付ける文字列　%Y 年 %m 月 %d 日 %H 時 %M 分 %S 秒 %t テキストの先頭 "
        "%% は %　\\ でフォルダに分ける");
  // Never seen under the number field, and hidden: a screen reader does not meet it as a second
  // number field.
  Place(UpDownBuddy, 412, 275, 33, 21);
  UpDownBuddy.SetText("0");
  UpDownBuddy.SetVisible(false);
  Place(NumberEdit, 412, 275, 33, 21, {}, "連番号");
  NumberEdit.SetText("0");
  for (TEdit* edit : {&BaseName, &UpDownBuddy, &NumberEdit}) {
    edit->SetFont(MakeFont(13, true, navy));
    edit->SetColor(clWindow);
  }
  UpDownBuddy.SetFont(MakeFont(13, true, clWindowText));
  Place(NumberArrows, 445, 275, 15, 21);
  // The arrows go as far as their 16-bit position; the number goes on in the field beyond.
  NumberArrows.SetRange(0, std::numeric_limits<short>::max());
  NumberArrows.Associate = &UpDownBuddy;
  Place(CopyBackButton, 312, 307, 75, 25, "コピー(&C)", "選択したﾌｧｲﾙをｸﾘｯﾌﾟﾎﾞｰﾄﾞへ");
  CopyBackButton.SetFont(MakeFont(13, true, red));
  Place(SaveButton, 392, 307, 75, 25, "保存(&S)");
  SaveButton.SetColor(clRed);
  SaveButton.SetFont(MakeFont(13, true, clWindowText));
  Place(ResetNumberButton, 312, 338, 75, 25, "リセット(&R)", "ファイル番号を0に戻す");
  ResetNumberButton.SetFont(MakeFont(12, true, clWindowText));
  Place(QuitButton, 392, 338, 75, 25, "終了(&Q)");
  Place(KeepSettingsBox, 391, 365, 79, 17, "設定保存", "終了時の設定を保存する");
  KeepSettingsBox.SetFont(MakeFont(13, true, green));
  Place(Copyright, 303, 371, 84, 11, "(c) memotray");
  Copyright.SetFont(MakeFont(11, true, purple));
}

void TStart::LayOutMenus() {
  AutoTargetPictures.SetChecked(true);
  RealSizeView.SetVisible(false);
  HideWindow.SetEnabled(false);
}
