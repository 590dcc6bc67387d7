// The chosen file: its preview in the content box, its size text, and the copy back onto the
// clipboard.
#include <filesystem>
#include <fstream>

#include "forms/graph.h"
#include "imaging/canvas.h"
#include "png/pngobject.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

using PreviewTest = StartTest;

// Digits are grouped in threes from the right with the sign kept in front, so -1 stays ungrouped,
// 0 still prints a digit and 2147483647, the largest 32-bit value, gets three commas.
TEST(FileSize, TextsAreGroupedByThousands) {
  const struct {
    long length;
    const char* text;
  } cases[] = {{0, "0 バイト"},
               {999, "999 バイト"},
               {1000, "1,000 バイト"},
               {1024, "1,024 バイト"},
               {123456, "123,456 バイト"},
               {1234567, "1,234,567 バイト"},
               {-1, "-1 バイト"},
               {2147483647, "2,147,483,647 バイト"}};
  for (const auto& c : cases) EXPECT_EQ(FileSizeText(c.length), c.text) << c.length;
}

// A picture wider or taller than 78 is fitted so its longer side is 78, while 60x70 already fits
// and keeps its size. The expected shorter sides pin the exact rounding: 640x480 shows 58 where
// 78*480/640 is 58.5, 100x50 shows 38, 100x100 shows 78x77, but 2000x2000 shows 78x78.
TEST_F(PreviewTest, PicturesArePreviewedInTheBox78) {
  const struct {
    int w, h, shownW, shownH;
  } cases[] = {{640, 480, 78, 58}, {480, 640, 58, 78},   {100, 50, 78, 38},
               {100, 100, 78, 77}, {2000, 2000, 78, 78}, {60, 70, 60, 70}};
  start_->FormatChoice.UserSelect(1);
  for (const auto& c : cases) {
    const std::string name = std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    WritePng(name, c.w, c.h);
    // Files pile up across iterations, so the list is refreshed after each write and the row is
    // found by name rather than by position.
    start_->FileList.Update();
    Choose({Index(name)});
    EXPECT_EQ(start_->ContentPicture.Width(), c.shownW) << name;
    EXPECT_EQ(start_->ContentPicture.Height(), c.shownH) << name;
    // The control is scaled, but the picture it holds keeps the file's full width.
    EXPECT_EQ(start_->ContentPicture.Picture()->GetWidth(), c.w) << name;
    EXPECT_TRUE(start_->ContentPicture.Visible());
    EXPECT_TRUE(start_->CopyBackButton.Enabled());
    // The caption is checked against the bytes on disk because the encoded PNG size is not
    // computed in this test.
    EXPECT_EQ(Graph->FileSize.Caption(),
              FileSizeText(static_cast<long>(std::filesystem::file_size(folder_ / name))));
  }
}

TEST_F(PreviewTest, TheChosenFileIsTheLowestSelected) {
  start_->FormatChoice.UserSelect(1);
  WritePng("a.png", 10, 10);
  WritePng("b.png", 20, 10);
  WritePng("c.png", 30, 10);
  start_->FileList.Update();
  // Rows 2 and 0 are selected, out of order, and the width 30, only c.png's, shows which of them
  // is previewed.
  Choose({2, 0});
  EXPECT_EQ(start_->ContentPicture.Picture()->GetWidth(), 30);
  // Nothing selected: the copy button goes off and the picture stays.
  Choose({});
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
  EXPECT_EQ(start_->ContentPicture.Picture()->GetWidth(), 30);
}

TEST_F(PreviewTest, TextFilesShowInTheTextFace) {
  start_->FormatChoice.UserSelect(3);
  // One CRLF ending, one LF ending and no final ending make 5 + 4 + 5 = 14 bytes, the size shown
  // below, while the text face splits the file into three lines either way.
  std::ofstream(folder_ / "note.txt", std::ios::binary) << "one\r\ntwo\nthree";
  start_->FileList.Update();
  Choose({0});
  EXPECT_TRUE(start_->ContentText.Visible());
  EXPECT_FALSE(start_->ContentPicture.Visible());
  EXPECT_EQ(start_->ContentText.Lines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Graph->FileSize.Caption(), "14 バイト");
}

TEST_F(PreviewTest, AnUnreadableFileIsReportedAndTheFaceKept) {
  start_->FormatChoice.UserSelect(1);
  WritePng("good.png", 10, 10);
  std::ofstream(folder_ / "bad.png", std::ios::binary) << "not a png";
  start_->FileList.Update();
  Choose({Index("good.png")});
  // Choosing the bad file after a good one shows that the good picture stays while exactly one
  // error is reported; the size caption still moves to the bad file's 9 bytes.
  Choose({Index("bad.png")});
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(start_->ContentPicture.Picture()->GetWidth(), 10);
  EXPECT_EQ(Graph->FileSize.Caption(), "9 バイト");
}

TEST_F(PreviewTest, TheViewerClosesWhenItIsNotWanted) {
  start_->FormatChoice.UserSelect(1);
  WritePng("a.png", 10, 10);
  start_->FileList.Update();
  Graph->Show();
  Choose({0});
  EXPECT_FALSE(Graph->Showing());
}

TEST_F(PreviewTest, CopyPutsThePictureOnTheClipboardDrawnOverWhite) {
  start_->FormatChoice.UserSelect(1);
  WritePng("a.png", 12, 7);
  start_->FileList.Update();
  Choose({0});
  // The count is taken before the click, so the check below needs only one more emptying, however
  // often setup emptied the clipboard.
  const int emptiesBefore = platform_.clipboard.empties;
  start_->CopyBackButton.UserClick();
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
  ASSERT_TRUE(platform_.clipboard.picture);
  const TBitmap& put = *platform_.clipboard.picture;
  EXPECT_EQ(put.GetWidth(), 12);
  EXPECT_EQ(put.GetHeight(), 7);
  EXPECT_EQ(BitmapPixel(put, 5, 3), static_cast<TCanvasColor>(8 << 16));  // blue x + y
  EXPECT_GE(platform_.clipboard.empties, emptiesBefore + 1);
  // The clipboard reaction saw the picture.
  EXPECT_TRUE(start_->ClipPicture.Visible());
  // A second click does nothing: the button is off until the list is used again.
  platform_.clipboard.picture.reset();
  start_->CopyBackButton.UserClick();
  EXPECT_FALSE(platform_.clipboard.picture);
}

TEST_F(PreviewTest, CopyPutsATextFileAsText) {
  start_->FormatChoice.UserSelect(3);
  // CRLF endings, non-ASCII bytes and 5000 more bytes must all come back byte for byte, so the
  // clipboard text is neither converted nor cut short.
  const std::string text = "line one\r\n\x83\x81\x83\x82 two\r\n" + std::string(5000, 'x');
  std::ofstream(folder_ / "t.txt", std::ios::binary) << text;
  start_->FileList.Update();
  Choose({0});
  // The toolbar button's handler is called directly rather than through a simulated click.
  start_->ToolCopyBackButton.OnClick(&start_->ToolCopyBackButton);
  ASSERT_TRUE(platform_.clipboard.text);
  EXPECT_EQ(*platform_.clipboard.text, text);
  EXPECT_TRUE(start_->ClipTextIcon.Visible());
}

TEST_F(PreviewTest, CopyWithNothingSelectedLeavesTheClipboard) {
  platform_.clipboard.text = "kept";
  // The button is forced on with no file chosen, so the handler itself must find nothing to copy.
  start_->CopyBackButton.SetEnabled(true);
  start_->CopyBackButton.UserClick();
  EXPECT_EQ(platform_.clipboard.text, "kept");
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
}

// With automatic saving on, a file copied back is not saved again as a new file: it is the
// program's own copy. A click still saves it, and the next copy of another program is saved.
TEST_F(PreviewTest, ACopiedFileIsNotSavedAgainAutomatically) {
  start_->BaseName.UserSetText("memo");
  start_->FormatChoice.UserSelect(1);
  WritePng("a.png", 9, 9);
  start_->FileList.Update();
  start_->AutoSaveBox.UserClick();
  start_->AutoTargetBoth.UserClick();
  Choose({0});
  start_->CopyBackButton.UserClick();
  EXPECT_EQ(Files(), std::vector<std::string>{"a.png"});
  // Nothing was saved by the copy, so the number stays 0 and the manual save below writes memo00.
  EXPECT_EQ(start_->State.number, 0);
  EXPECT_TRUE(start_->ClipPicture.Visible());  // the indicator still shows what the clipboard holds
  start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
  start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "memo00.png"));
  TPNGObject copy;
  copy.LoadFromFile(Utf8FromPath(folder_ / "memo00.png"));
  EXPECT_EQ(copy.GetWidth(), 9);
  // A text copied by another program is saved automatically, as memo01.txt, so only the program's
  // own copy was skipped.
  platform_.clipboard.OtherProgramCopies({}, "another program's");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.png", "memo00.png", "memo01.txt"}));
}

}  // namespace
