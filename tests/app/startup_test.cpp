// Start-up without a settings file, the order of the windows, and the three ways of quitting.
#include <fstream>

#include "forms/aboutbox.h"
#include "forms/folder.h"
#include "forms/graph.h"
#include "forms/howto.h"
#include "forms/saveform.h"
#include "forms/textext.h"
#include "forms/thumbnail.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

// Checks the state just after SetUp's start in an empty work folder with text on the clipboard:
// each control's default, the settings path inside that folder, and no message or error raised.
TEST_F(StartTest, StartsWithEveryDefault) {
  TStart& s = *start_;
  // Both titles end in kVersion; the application title has an ASCII space before MEMOTRAY, the
  // caption a full-width one.
  EXPECT_EQ(app_->Title, std::string("メモトレー MEMOTRAY ") + kVersion);
  EXPECT_EQ(s.Caption(), std::string("メモトレー　MEMOTRAY Ver") + kVersion);
  EXPECT_EQ(s.FormatChoice.ItemIndex(), 0);
  EXPECT_EQ(s.NumberStyleChoice.ItemIndex(), 1);
  EXPECT_EQ(s.FormatChoice.Items(), (std::vector<std::string>{"jpg", "png", "bmp", "txt", "webp"}));
  EXPECT_EQ(s.NumberEdit.Text(), "00");
  EXPECT_EQ(s.BaseName.Text(), "");
  // The next name joins the two-digit number and the chosen format's extension: 00 with jpg gives
  // 00.jpg.
  EXPECT_EQ(s.NextFileName.Caption(), "00.jpg");
  EXPECT_EQ(s.ExtensionCase.Caption(), "大文字ファイル名");
  EXPECT_FALSE(s.State.upperCase);
  EXPECT_EQ(s.State.textExt, "TXT");
  EXPECT_EQ(s.State.number, 0);
  EXPECT_EQ(s.NumberArrows.Max(), 32767);  // as far as its 16-bit position goes
  EXPECT_EQ(s.FileList.Mask(), "*.jpg");
  EXPECT_EQ(s.DestinationFolder.Caption(), Dir());
  EXPECT_EQ(s.SettingsPath, Dir() + platform_.PathDelimiter() + "memotray.ini");
  EXPECT_EQ(s.AutoSaveSign.Caption(), "");
  EXPECT_FALSE(s.AutoFormatSign.Visible());
  EXPECT_FALSE(s.AutoTextExtSign.Visible());
  EXPECT_TRUE(s.NumberInNameBox.Checked());
  EXPECT_TRUE(s.OverwriteBox.Checked());
  EXPECT_FALSE(s.AutoSaveBox.Checked());
  EXPECT_FALSE(s.KeepSettingsBox.Checked());
  EXPECT_TRUE(s.AutoTargetPictures.Checked());
  EXPECT_FALSE(s.AutoTargetTexts.Checked());
  EXPECT_FALSE(s.HideWindow.Enabled());
  EXPECT_FALSE(s.RealSizeView.Visible());
  EXPECT_FALSE(s.ShowHideButton.Enabled());
  // The clipboard held a text before the start and was emptied.
  EXPECT_FALSE(platform_.clipboard.text || platform_.clipboard.picture);
  EXPECT_EQ(platform_.clipboard.empties, 1);
  EXPECT_FALSE(s.ClipPicture.Visible());
  EXPECT_FALSE(s.ClipTextIcon.Visible());
  EXPECT_TRUE(s.ClipEmptyIcon.Visible());
  EXPECT_FALSE(s.SaveButton.Enabled());
  EXPECT_EQ(s.SaveButton.Color(), clSilver);
  EXPECT_TRUE(s.State.mainShown);
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_TRUE(platform_.errors.empty());
}

// Start must be the application's main form, and each of the other six global forms must exist
// after CreateMemotrayForms.
TEST_F(StartTest, MakesTheSevenWindowsWithTheMainOneFirst) {
  EXPECT_EQ(app_->MainForm(), Start);
  for (TForm* form :
       std::initializer_list<TForm*>{Start, AboutBox, HowTo, Folder, Save, Graph, TextExt})
    ASSERT_NE(form, nullptr);
  EXPECT_EQ(Folder->Caption(), "フォルダ作成");
  EXPECT_EQ(TextExt->Caption(), "テキストファイル拡張子");
}

TEST_F(StartTest, QuitButtonAnsweredCancelChangesNothing) {
  Touch({"memotray.ini"});
  // The scripted answer to the single question the quit button asks; the settings file touched
  // above must survive and the program must not end.
  platform_.answers = {mrCancel};
  start_->QuitButton.UserClick();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, "終了してよろしいですか　　　　　　　");
  EXPECT_EQ(platform_.messages[0].caption, "プログラムの終了");
  EXPECT_EQ(platform_.messages[0].buttons, mbOKCancel);
  EXPECT_FALSE(platform_.terminated);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "memotray.ini"));
}

TEST_F(StartTest, QuittingWithoutKeepingSettingsDeletesTheFile) {
  // Each way records how many questions it is expected to ask before ending; only the button asks
  // one.
  struct Way {
    const char* name;
    void (*quit)(TStart&);
    std::size_t questions;
  };
  const Way ways[] = {
      {"button", [](TStart& s) { s.QuitButton.UserClick(); }, 1},
      {"menu", [](TStart& s) { s.Quit.UserClick(); }, 0},
      {"close box", [](TStart& s) { s.UserCloseBox(); }, 0},
  };
  for (const Way& way : ways) {
    // All ways run against the same started program, so the file is remade and the end flag and
    // messages are reset, judging each way on its own.
    Touch({"memotray.ini"});
    platform_.terminated = false;
    platform_.messages.clear();
    way.quit(*start_);
    EXPECT_TRUE(platform_.terminated) << way.name;
    EXPECT_EQ(platform_.messages.size(), way.questions) << way.name;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "memotray.ini")) << way.name;
  }
}

// One table row: the box side, the picture's size, the size expected to be shown, and whether it
// had to shrink.
struct Fit {
  int box, w, h, shownW, shownH;
  bool reduced;
};

TEST(Thumbnail, FitTable) {
  // The expected sizes are fixed values, not always the plain ratio: 100x20 into 45 expects a
  // height of 8 where 20·45/100 is 9, and 76x76 into 73 expects 73x72.
  const Fit cases[] = {
      {73, 100, 50, 73, 36, true},      {73, 50, 100, 36, 73, true},
      {73, 73, 73, 73, 73, false},      {73, 74, 10, 73, 9, true},
      {73, 40, 20, 40, 20, false},      {73, 76, 76, 73, 72, true},
      {73, 100, 100, 73, 73, true},     {45, 90, 90, 45, 45, true},
      {45, 100, 20, 45, 8, true},       {45, 49, 49, 45, 44, true},
      {45, 1000, 10, 45, 0, true},      {78, 78, 200, 30, 78, true},
      {600, 1024, 768, 600, 450, true}, {600, 600, 600, 600, 600, false},
  };
  for (const Fit& c : cases) {
    const TThumbSize shown = FitThumbnail(c.box, c.w, c.h);
    EXPECT_EQ(shown.width, c.shownW) << c.box << ": " << c.w << "x" << c.h;
    EXPECT_EQ(shown.height, c.shownH) << c.box << ": " << c.w << "x" << c.h;
    // In every row here, reduced is true exactly when a side of the picture exceeds the box.
    EXPECT_EQ(ReducedInto(c.box, c.w, c.h), c.reduced) << c.box << ": " << c.w << "x" << c.h;
  }
}

}  // namespace
