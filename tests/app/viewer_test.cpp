// The viewer window: pictures reduced into its area or at their real size, texts, the size and
// close buttons, the close box, and following the file list while "ビューア" is checked.
#include <filesystem>
#include <fstream>

#include "forms/graph.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

class ViewerTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->FormatChoice.UserSelect(1);
  }
  // Writes the pictures, re-reads the list and checks the viewer box.
  void Pictures(const std::vector<std::pair<int, int>>& sizes) {
    for (const auto& [w, h] : sizes) WritePng(Name(w, h), w, h);
    start_->FileList.Update();
    start_->ViewerFollowsBox.UserClick();
  }
  static std::string Name(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h) + ".png";
  }
  void Open(int w, int h) { Choose({Index(Name(w, h))}); }
  std::pair<int, int> Shown() const { return {Graph->Picture.Width(), Graph->Picture.Height()}; }
};

TEST_F(ViewerTest, PicturesAreReducedIntoTheAreaOrKeptWhenTheyFit) {
  const struct {
    int w, h, shownW, shownH;
    bool sizeButton;
  } cases[] = {{800, 600, 600, 450, true},  {1280, 1024, 600, 480, true},
               {700, 700, 600, 600, true},  {601, 601, 600, 599, true},
               {500, 400, 500, 400, false}, {600, 600, 600, 600, false},
               {300, 900, 200, 600, true}};
  std::vector<std::pair<int, int>> sizes;
  for (const auto& c : cases) sizes.push_back({c.w, c.h});
  Pictures(sizes);
  for (const auto& c : cases) {
    Open(c.w, c.h);
    const std::string name = Name(c.w, c.h);
    EXPECT_TRUE(Graph->Showing()) << name;
    EXPECT_EQ(Shown(), std::make_pair(c.shownW, c.shownH)) << name;
    EXPECT_EQ(Graph->Picture.Left(), 0) << name;
    EXPECT_EQ(Graph->Picture.Top(), 0) << name;
    EXPECT_EQ(Graph->Picture.Picture()->GetWidth(), c.w) << name;
    EXPECT_EQ(Graph->PictureSize.Caption(), PictureSizeText(c.w, c.h)) << name;
    EXPECT_EQ(Graph->FilePath.Caption(), start_->FullPath(name)) << name;
    EXPECT_EQ(Graph->SizeButton.Enabled(), c.sizeButton) << name;
    EXPECT_FALSE(Graph->PictureScroller.HorzScrollBarShown()) << name;
    EXPECT_FALSE(Graph->PictureScroller.VertScrollBarShown()) << name;
    EXPECT_TRUE(Graph->PictureScroller.Visible() && Graph->Picture.Visible() &&
                Graph->PictureSizeCaption.Visible());
    EXPECT_FALSE(Graph->TextView.Visible());
  }
  EXPECT_EQ(Graph->PictureSize.Caption(), "300×900 ピクセル");
}

TEST_F(ViewerTest, TheSizeButtonSwitchesToRealSizeWithScrollBarsAndBack) {
  Pictures({{800, 600}});
  Open(800, 600);
  ASSERT_EQ(Shown(), std::make_pair(600, 450));
  EXPECT_EQ(Graph->SizeButton.Caption(), "実大サイズ");
  Graph->SizeButton.UserClick();
  EXPECT_EQ(Shown(), std::make_pair(800, 600));
  EXPECT_EQ(Graph->SizeButton.Caption(), "縮小サイズ");
  EXPECT_TRUE(start_->RealSizeView.Checked());
  // Wider than the area, and as high as it: the horizontal bar takes room, so both are needed.
  EXPECT_TRUE(Graph->PictureScroller.HorzScrollBarShown());
  EXPECT_TRUE(Graph->PictureScroller.VertScrollBarShown());
  EXPECT_EQ(Graph->PictureScroller.ContentWidth(), 800);
  Graph->SizeButton.UserClick();
  EXPECT_EQ(Shown(), std::make_pair(600, 450));
  EXPECT_EQ(Graph->SizeButton.Caption(), "実大サイズ");
  EXPECT_FALSE(Graph->PictureScroller.HorzScrollBarShown());
  EXPECT_FALSE(start_->RealSizeView.Checked());
}

TEST_F(ViewerTest, RealSizeModeIsKeptAcrossFilesAndShowings) {
  Pictures({{800, 600}, {1280, 1024}, {500, 400}});
  Open(800, 600);
  Graph->SizeButton.UserClick();
  Open(1280, 1024);
  EXPECT_EQ(Shown(), std::make_pair(1280, 1024));
  EXPECT_TRUE(Graph->PictureScroller.VertScrollBarShown());
  // A picture that fits looks the same in both modes, and the button is not offered.
  Open(500, 400);
  EXPECT_EQ(Shown(), std::make_pair(500, 400));
  EXPECT_FALSE(Graph->SizeButton.Enabled());
  // Closed and opened again from the content box: still real size.
  Graph->UserCloseBox();
  Open(800, 600);
  start_->ContentPicture.UserClick();
  EXPECT_TRUE(Graph->Showing());
  EXPECT_EQ(Shown(), std::make_pair(800, 600));
  EXPECT_EQ(Graph->SizeButton.Caption(), "縮小サイズ");
}

// What the clipboard holds is not the viewer's business: a small copy leaves the size button of
// a large picture shown there as it was, in either mode.
TEST_F(ViewerTest, AClipboardChangeLeavesTheViewerAsItWas) {
  Pictures({{800, 600}});
  Open(800, 600);
  for (bool realSize : {false, true}) {
    ASSERT_TRUE(Graph->SizeButton.Enabled()) << realSize;
    const auto shown = Shown();
    TBitmap small(30, 30, 24);
    platform_.clipboard.OtherProgramCopies(small, {});
    EXPECT_TRUE(start_->ClipPicture.Visible());
    EXPECT_TRUE(Graph->SizeButton.Enabled()) << realSize;
    EXPECT_EQ(Shown(), shown) << realSize;
    Graph->SizeButton.UserClick();
  }
}

// The chosen file is read once, when it is chosen: the viewer opened from the content box
// shows what the preview read, without reading the file again.
TEST_F(ViewerTest, TheViewerShowsTheFileAsItWasReadWhenChosen) {
  Pictures({{700, 500}});
  start_->ViewerFollowsBox.UserClick();  // off: choosing does not open the viewer
  Open(700, 500);
  ASSERT_FALSE(Graph->Showing());
  std::filesystem::remove(folder_ / Name(700, 500));
  start_->ContentPicture.UserClick();
  EXPECT_TRUE(platform_.errors.empty());
  EXPECT_TRUE(Graph->Showing());
  EXPECT_EQ(Graph->Picture.Picture()->GetWidth(), 700);
}

TEST_F(ViewerTest, TheHiddenMenuItemTogglesTheModeWithoutShowing) {
  Pictures({{800, 600}});
  start_->ViewerFollowsBox.UserClick();  // off again: the viewer stays hidden
  Open(800, 600);
  start_->RealSizeView.Click();
  EXPECT_TRUE(start_->RealSizeView.Checked());
  EXPECT_EQ(Graph->SizeButton.Caption(), "縮小サイズ");
  EXPECT_FALSE(Graph->Showing());
  start_->RealSizeView.Click();
  EXPECT_EQ(Graph->SizeButton.Caption(), "実大サイズ");
}

TEST_F(ViewerTest, ATextFileShowsInTheScrollableTextControl) {
  start_->FormatChoice.UserSelect(3);
  std::ofstream(folder_ / "note.txt", std::ios::binary) << "first\r\nsecond\n\nfourth";
  start_->FileList.Update();
  start_->ViewerFollowsBox.UserClick();
  Choose({0});
  ASSERT_TRUE(Graph->Showing());
  EXPECT_TRUE(Graph->TextView.Visible());
  EXPECT_EQ(Graph->TextView.ScrollBars, TScrollStyle::ssVertical);
  EXPECT_FALSE(Graph->TextView.ReadOnly);
  EXPECT_EQ(Graph->TextView.Lines(), (std::vector<std::string>{"first", "second", "", "fourth"}));
  EXPECT_FALSE(Graph->PictureScroller.Visible());
  EXPECT_FALSE(Graph->Picture.Visible());
  EXPECT_FALSE(Graph->PictureSizeCaption.Visible());
  EXPECT_EQ(Graph->PictureSize.Caption(), "");
  EXPECT_FALSE(Graph->SizeButton.Enabled());
  EXPECT_TRUE(Graph->FileSizeCaption.Visible());
  EXPECT_EQ(Graph->FileSize.Caption(), "21 バイト");
  EXPECT_EQ(Graph->FilePath.Caption(), start_->FullPath("note.txt"));
}

TEST_F(ViewerTest, TheContentBoxOpensTheViewerByTheFormat) {
  Pictures({{800, 600}});
  start_->ViewerFollowsBox.UserClick();  // off
  Open(800, 600);
  start_->ContentPicture.UserClick();
  EXPECT_TRUE(Graph->Showing());
  EXPECT_EQ(Shown(), std::make_pair(600, 450));
  Graph->UserCloseBox();
  start_->FormatChoice.UserSelect(3);
  std::ofstream(folder_ / "a.txt", std::ios::binary) << "text";
  start_->FileList.Update();
  Choose({0});
  start_->ContentText.UserClick();
  EXPECT_TRUE(Graph->Showing());
  EXPECT_EQ(Graph->TextView.Lines(), std::vector<std::string>{"text"});
}

TEST_F(ViewerTest, WithoutAChosenFileNothingOpensAndCopyIsOff) {
  Pictures({{800, 600}});
  start_->ViewerFollowsBox.UserClick();
  start_->CopyBackButton.SetEnabled(true);
  start_->ContentPicture.UserClick();
  EXPECT_FALSE(Graph->Showing());
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
  start_->CopyBackButton.SetEnabled(true);
  start_->ContentText.UserClick();
  EXPECT_FALSE(Graph->Showing());
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
}

TEST_F(ViewerTest, TheCloseButtonUnchecksTheViewerBox) {
  Pictures({{800, 600}, {500, 400}});
  Open(800, 600);
  ASSERT_TRUE(Graph->Showing());
  Graph->CloseButton.UserClick();
  EXPECT_FALSE(Graph->Showing());
  EXPECT_FALSE(start_->ViewerFollowsBox.Checked());
  Open(500, 400);
  EXPECT_FALSE(Graph->Showing());
}

TEST_F(ViewerTest, TheCloseBoxLeavesTheViewerBoxChecked) {
  Pictures({{800, 600}, {500, 400}});
  Open(800, 600);
  Graph->UserCloseBox();
  EXPECT_FALSE(Graph->Showing());
  EXPECT_TRUE(start_->ViewerFollowsBox.Checked());
  Open(500, 400);
  EXPECT_TRUE(Graph->Showing());
  EXPECT_EQ(Shown(), std::make_pair(500, 400));
}

// The file is read before the viewer is touched: its error leaves the viewer as it was, from the
// list and from the content box alike (it never names a file it does not show).
TEST_F(ViewerTest, AnUnreadablePictureIsReportedAndNotShown) {
  std::ofstream(folder_ / "bad.png", std::ios::binary) << "not a png";
  Pictures({{500, 400}});
  Choose({Index("bad.png")});
  EXPECT_EQ(platform_.errors.size(), 1u);
  EXPECT_FALSE(Graph->Showing());
  EXPECT_EQ(Graph->FilePath.Caption(), "");
  start_->ContentPicture.UserClick();
  EXPECT_EQ(platform_.errors.size(), 2u);
  EXPECT_FALSE(Graph->Showing());
  EXPECT_EQ(Graph->FilePath.Caption(), "");
}

TEST_F(ViewerTest, LongPathsAreShownWhole) {
  const std::string sub(150, 'd');
  std::filesystem::create_directory(folder_ / sub);
  OpenFolder(folder_ / sub);
  folder_ /= sub;
  Pictures({{10, 10}});
  Open(10, 10);
  EXPECT_GT(Graph->FilePath.Caption().size(), 150u);
  EXPECT_EQ(Graph->FilePath.Caption(), start_->FullPath(Name(10, 10)));
}

}  // namespace
