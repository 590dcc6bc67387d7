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
  Menu = &MainMenu1;
  LayOut();
  NameForScreenReaders();
  LayOutMenus();
  MakeHotKeyChoices();
  ConnectHandlers();
  StartSavingThread();
  CwClipDetector1.SetOnClipChange(
      ThenShow([this](TObject* sender) { CwClipDetector1ClipChange(sender); }));
  // Tab follows the layout: the content box and the big save button at the top, the lists on
  // the left, then the right column from top to bottom, each row from left to right. The edit
  // under the number field is never seen, and so never focused.
  TabOrder = {&Memo1,    &PbBtn1,     &DriveComboBox1, &DirectoryListBox1, &FileListBox1,
              &CBView,   &CBAutoSave, &CBOverWrite,    &RadioGroup1,       &RadioGroup2,
              &CBSeque,  &EdFname,    &EdNumber,       &BtnCopy,           &PbSave,
              &BtnReset, &Button3,    &CBSave};
  PbBtn1.TabStop = PbSave.TabStop = true;
}

// The controls whose caption does not name them are named as the label beside them reads, or
// as what they show: the name a screen reader reads.
void TStart::NameForScreenReaders() {
  const std::pair<TControl*, const char*> names[] = {
      {&EdFname, "基準文字列"},
      {&EdNumber, "連番号"},
      {&UpDown1, "連番号"},
      {&DriveComboBox1, "ドライブ"},
      {&DirectoryListBox1, "フォルダ"},
      {&FileListBox1, "ファイル"},
      {&Image1, "コンテンツ"},
      {&Image5, "コンテンツ"},
      {&Memo1, "コンテンツ"},
      {&Image2, "クリップボード"},
      {&Image3, "クリップボード"},
      {&Image4, "クリップボード"},
      {&CoolBar1, "ツールバー"},
      {&Button1, "区切り"},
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
  Place(CoolBar1, 0, 0, 475, 27);
  Place(ToolBar1, TToolBar::kBandLeft, 0, 458, 23, "メモトレー", "ツールバーは移動できます");
  CoolBar1.DockSite = true;
  ToolBar1.HostDockSite = &CoolBar1;
  const struct {
    TPbBtn& b;
    int left;
    const char* hint;
    int bevel;
  } tools[] = {{PbBtn6, 0, "起動画面再表示", 1},
               {PbBtn3, 21, "フォルダ作成", 2},
               {PbBtn4, 42, "ファイル削除", 2},
               {PbBtn5, 68, "コピー", 2},
               {PbBtn2, 89, "保存", 2}};
  for (const auto& t : tools) {
    Place(t.b, t.left, 0, 21, 21, {}, t.hint);
    t.b.BevelWidth = t.bevel;
  }
  PbBtn6.SetEnabled(false);
  Place(Button1, 63, 0, 5, 21);
  PbBtn6.SetArtwork(&Artwork::MainWindowMiniature);
  PbBtn3.SetArtwork(&Artwork::NewFolder);
  PbBtn4.SetArtwork(&Artwork::Scissors);
  PbBtn5.SetArtwork(&Artwork::TwoDocuments);
  PbBtn2.SetArtwork(&Artwork::FloppyDisk);

  Place(Label5, 8, 40, 218, 21, "メモトレー /  MEMOTRAY");
  Label5.SetFont(MakeFont(21, true, red));
  Place(Label8, 233, 31, 81, 13, "クリップボード");
  Label8.SetFont(MakeFont(13, true, green));
  for (TImage* image : {&Image2, &Image3, &Image4}) {
    Place(*image, 256, 48, 41, 41);
    image->SetStretch(true);
  }
  Image2.SetArtwork(&Artwork::PictureIcon);
  Image3.SetArtwork(&Artwork::TextIcon);
  Image4.SetArtwork(&Artwork::EmptyIcon);
  Place(Label11, 320, 30, 60, 13, "コンテンツ");
  Label11.SetFont(MakeFont(13, true, green));
  Place(Image1, 315, 46, 73, 73, {}, "クリックして拡大表示");
  Image1.SetStretch(true);
  Place(Image5, 315, 46, 73, 73);
  Image5.SetStretch(true);
  Image5.SetArtwork(&Artwork::EmptyIcon);
  Place(Memo1, 315, 46, 73, 73, {}, "クリックして内容表示");
  Memo1.ReadOnly = true;
  Memo1.Flat = true;
  Memo1.WordWrap = false;
  Memo1.SetLines({"", "", "  TEXT"});
  Memo1.SetVisible(false);
  Memo1.SetColor(clWindow);
  Place(PbBtn1, 403, 50, 64, 64, {}, "保存する");
  PbBtn1.SetArtwork(&Artwork::Emblem);
}

// The destination folder, the announcement of automatic saving, the next file's name.
void TStart::LayOutDestination() {
  const TColor green = clGreen, navy = clNavy, red = clRed, purple = clPurple;
  Place(Label6, 8, 76, 42, 13, "保存先");
  Label6.SetFont(MakeFont(13, true, green));
  Place(Label12, 80, 76, 50, 13);
  Label12.SetFont(MakeFont(13, true, purple));
  Place(Label7, 148, 76, 28, 13, "PNG");
  Label7.SetFont(MakeFont(13, true, red));
  Label7.SetVisible(false);
  Place(Label13, 199, 76, 28, 13, "TXT");
  Label13.SetFont(MakeFont(13, true, red));
  Label13.SetVisible(false);
  Place(Label3, 8, 94, 305, 13);
  Label3.SetFont(MakeFont(13, true, navy));
  Place(Label4, 8, 112, 60, 13, "ファイル名");
  Label4.SetFont(MakeFont(13, true, green));
  Place(Label1, 80, 112, 42, 13);
  Label1.SetFont(MakeFont(13, true, navy));
}

void TStart::LayOutLists() {
  const TFont listFont = MakeFont(12, true, clWindowText, "ＭＳ ゴシック");
  Place(DriveComboBox1, 8, 136, 289, 18, {}, "ドライブ選択");
  Place(DirectoryListBox1, 8, 160, 153, 217, {}, "右ｸﾘｯｸでﾌｫﾙﾀﾞ新規作成");
  Place(FileListBox1, 168, 160, 129, 217, {}, "選択して右ｸﾘｯｸで削除");
  for (TControl* list :
       {static_cast<TControl*>(&DriveComboBox1), static_cast<TControl*>(&DirectoryListBox1),
        static_cast<TControl*>(&FileListBox1)}) {
    list->SetFont(listFont);
    list->SetColor(clWindow);
  }
  DriveComboBox1.DirList = &DirectoryListBox1;
  DirectoryListBox1.FileList = &FileListBox1;
  DirectoryListBox1.SetPopupMenu(&PopupMenu2);
  FileListBox1.SetPopupMenu(&PopupMenu1);
  FileListBox1.SetMultiSelect(true);
  FileListBox1.SetMask("*.jpg");
}

// The option and name column: check boxes, the two radio groups, the name, the number and
// the buttons.
void TStart::LayOutOptions() {
  const TColor green = clGreen, navy = clNavy, red = clRed, purple = clPurple;
  Place(CBView, 308, 126, 73, 17, "ビューア", "画像またはテキスト表示");
  CBView.SetFont(MakeFont(13, true, purple));
  Place(CBAutoSave, 308, 144, 78, 15, "自動保存", "コピーすれば直ちに保存する");
  CBAutoSave.SetFont(MakeFont(13, true, red));
  Place(CBOverWrite, 400, 144, 97, 17, "上書き");
  CBOverWrite.SetChecked(true);
  // As wide as the window leaves it, so that its caption and three columns show whole.
  Place(RadioGroup1, 304, 160, 169, 57, "ファイル形式（拡張子）", "保存ファイル形式の指定");
  // Five formats in three columns of two rows: jpg png | bmp txt | webp, in the fixed-pitch
  // font of the number styles beside it, in which "webp" fits its column as "#000" does.
  RadioGroup1.SetColumns(3);
  RadioGroup1.SetFont(MakeFont(13, true, clWindowText, "ＭＳ ゴシック"));
  std::vector<std::string> formats;
  for (TFileFormat f : kFormats) formats.push_back(FormatLabel(f, "TXT"));
  RadioGroup1.SetItems(formats);
  RadioGroup1.SetItemIndex(IndexOfFormat(TFileFormat::Png));
  Place(RadioGroup2, 304, 218, 161, 33, "連番形式", "連番号桁数の指定");
  RadioGroup2.SetColumns(3);
  RadioGroup2.SetItems({"#0", "#00", "#000"});
  RadioGroup2.SetItemIndex(1);
  RadioGroup2.SetFont(MakeFont(13, true, clWindowText, "ＭＳ ゴシック"));
  for (TControl* c : {static_cast<TControl*>(&CBView), static_cast<TControl*>(&CBAutoSave),
                      static_cast<TControl*>(&CBOverWrite), static_cast<TControl*>(&RadioGroup1),
                      static_cast<TControl*>(&RadioGroup2), static_cast<TControl*>(&CBSeque),
                      static_cast<TControl*>(&CBSave)})
    c->SetColor(Color());
  Place(Label10, 316, 259, 70, 13, "基準文字列");
  Label10.SetFont(MakeFont(13, true, green));
  Place(CBSeque, 404, 257, 65, 17, "連番号");
  CBSeque.SetFont(MakeFont(13, true, green));
  CBSeque.SetChecked(true);
  Place(EdFname, 312, 275, 101, 21, {},
        "連番号の前に付ける文字列　%Y 年 %m 月 %d 日 %H 時 %M 分 %S 秒 %t テキストの先頭 "
        "%% は %　\\ でフォルダに分ける");
  // Never seen under the number field, and hidden: a screen reader does not meet it as a second
  // number field.
  Place(EdDummy, 412, 275, 33, 21);
  EdDummy.SetText("0");
  EdDummy.SetVisible(false);
  Place(EdNumber, 412, 275, 33, 21, {}, "連番号");
  EdNumber.SetText("0");
  for (TEdit* edit : {&EdFname, &EdDummy, &EdNumber}) {
    edit->SetFont(MakeFont(13, true, navy));
    edit->SetColor(clWindow);
  }
  EdDummy.SetFont(MakeFont(13, true, clWindowText));
  Place(UpDown1, 445, 275, 15, 21);
  // The arrows go as far as their 16-bit position; the number goes on in the field beyond.
  UpDown1.SetRange(0, std::numeric_limits<short>::max());
  UpDown1.Associate = &EdDummy;
  Place(BtnCopy, 312, 307, 75, 25, "コピー(&C)", "選択したﾌｧｲﾙをｸﾘｯﾌﾟﾎﾞｰﾄﾞへ");
  BtnCopy.SetFont(MakeFont(13, true, red));
  Place(PbSave, 392, 307, 75, 25, "保存(&S)");
  PbSave.SetColor(clRed);
  PbSave.SetFont(MakeFont(13, true, clWindowText));
  Place(BtnReset, 312, 338, 75, 25, "リセット(&R)", "ファイル番号を0に戻す");
  BtnReset.SetFont(MakeFont(12, true, clWindowText));
  Place(Button3, 392, 338, 75, 25, "終了(&Q)");
  Place(CBSave, 391, 365, 79, 17, "設定保存", "終了時の設定を保存する");
  CBSave.SetFont(MakeFont(13, true, green));
  Place(Label9, 303, 371, 84, 11, "(c) memotray");
  Label9.SetFont(MakeFont(11, true, purple));
}

void TStart::LayOutMenus() {
  N9.SetChecked(true);
  N12.SetVisible(false);
  N14.SetEnabled(false);
}
