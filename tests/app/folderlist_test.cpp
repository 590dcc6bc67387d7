// The file list follows the folder without reading it again: a save adds its one entry (or
// keeps it, overwriting), a change of format filters what the list knows, start-up reads the
// folder once, and what other programs change comes through the folder's watch. The preview of
// a save shows what the save wrote, not the file read back.
#include <filesystem>

#include "forms/graph.h"
#include "tests/app/startfixture.h"
#include "ui/clipbrd.h"

namespace {

// A picture that JPEG cannot keep exactly: every pixel differs from its neighbours.
TBitmap Noisy(int width, int height) {
  TBitmap b(width, height, 24);
  for (std::size_t i = 0; i < b.Bits.size(); ++i)
    b.Bits[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 19);
  return b;
}

class FolderListTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  void Save() {
    start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
    start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
  }
  std::string Chosen() const {
    const TFileListBox& list = start_->FileList;
    if (list.SelCount() != 1) return "(not one chosen)";
    return list.Items()[static_cast<std::size_t>(list.ItemIndex())];
  }
};

TEST_F(FolderListTest, StartUpReadsTheFolderOnce) {
  Touch({"a.jpg", "b.png"});
  start_->KeepSettingsBox
      .UserClick();  // the settings are kept: the next start reads its folder back
  platform_.folderReadings = 0;
  Restart();
  EXPECT_EQ(platform_.folderReadings, 1);
  EXPECT_EQ(start_->FileList.Items(), std::vector<std::string>{"a.jpg"});
}

TEST_F(FolderListTest, SavesAndFormatChangesDoNotReadTheFolder) {
  Touch({"memo05.png", "memo99.png", "other.txt", "zz.jpg"});
  start_->FileList.Update();
  start_->FormatChoice.UserSelect(1);
  start_->FileList.UserSelect({0, 1});  // chosen before: the save chooses its file alone
  const int readings = platform_.folderReadings;

  platform_.clipboard.OtherProgramCopies(Noisy(20, 10), std::nullopt);
  Save();
  EXPECT_EQ(start_->FileList.Items(),
            (std::vector<std::string>{"memo00.png", "memo05.png", "memo99.png"}));
  EXPECT_EQ(Chosen(), "memo00.png");

  // A text switches to the text format: the list shows the text files it knew, and the new one.
  platform_.clipboard.OtherProgramCopies(std::nullopt, "words");
  Save();
  EXPECT_EQ(start_->FileList.Items(), (std::vector<std::string>{"memo01.txt", "other.txt"}));
  EXPECT_EQ(Chosen(), "memo01.txt");

  start_->FormatChoice.UserSelect(0);
  EXPECT_EQ(start_->FileList.Items(), std::vector<std::string>{"zz.jpg"});
  start_->FormatChoice.UserSelect(1);
  EXPECT_EQ(start_->FileList.Items(),
            (std::vector<std::string>{"memo00.png", "memo05.png", "memo99.png"}));
  EXPECT_EQ(platform_.folderReadings, readings);
}

TEST_F(FolderListTest, OverwritingKeepsTheOneEntry) {
  start_->NumberInNameBox.UserClick();  // no number: every save has the same name
  start_->OverwriteBox.UserClick();
  start_->FormatChoice.UserSelect(1);
  for (int i = 0; i < 3; ++i) {
    platform_.clipboard.OtherProgramCopies(Noisy(5 + i, 5), std::nullopt);
    Save();
  }
  EXPECT_EQ(start_->FileList.Items(), std::vector<std::string>{"memo.png"});
  EXPECT_EQ(Chosen(), "memo.png");
}

// Other programs' files come and go through the watch; the entries that stay keep their
// selection, and nothing happens while the watch has nothing new.
TEST_F(FolderListTest, OtherProgramsChangesComeThroughTheWatch) {
  Touch({"b.jpg", "d.jpg"});
  start_->FileList.Update();
  start_->FileList.UserSelect({1});  // d.jpg
  Touch({"a.jpg", "c.jpg", "c.png"});
  platform_.windows.FireTimers();
  EXPECT_EQ(start_->FileList.Items(), (std::vector<std::string>{"b.jpg", "d.jpg"}));
  OthersChangedTheFolder();
  EXPECT_EQ(start_->FileList.Items(),
            (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg"}));
  EXPECT_EQ(Chosen(), "d.jpg");
  std::filesystem::remove(folder_ / "b.jpg");
  std::filesystem::remove(folder_ / "d.jpg");
  OthersChangedTheFolder();
  EXPECT_EQ(start_->FileList.Items(), (std::vector<std::string>{"a.jpg", "c.jpg"}));
  EXPECT_EQ(start_->FileList.SelCount(), 0);
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
  start_->FormatChoice.UserSelect(1);
  EXPECT_EQ(start_->FileList.Items(), std::vector<std::string>{"c.png"});
}

// A JPEG read back would show its compression's changes: the preview and the viewer show the
// very picture that was saved.
TEST_F(FolderListTest, TheSavedPictureIsPreviewedWithoutReadingItBack) {
  start_->ViewerFollowsBox.UserClick();
  start_->FormatChoice.UserSelect(0);
  const TBitmap picture = Noisy(60, 40);
  platform_.clipboard.OtherProgramCopies(picture, std::nullopt);
  Save();
  ASSERT_TRUE(std::filesystem::exists(folder_ / "memo00.jpg"));
  ASSERT_TRUE(start_->ContentPicture.Picture());
  EXPECT_EQ(start_->ContentPicture.Picture()->Bits, picture.Bits);
  EXPECT_EQ(start_->ContentPicture.Width(), 60);
  ASSERT_TRUE(Graph->Picture.Picture());
  EXPECT_EQ(Graph->Picture.Picture()->Bits, picture.Bits);
  EXPECT_EQ(Graph->FilePath.Caption(), start_->FullPath("memo00.jpg"));
  EXPECT_EQ(Graph->FileSize.Caption(),
            FileSizeText(static_cast<long>(std::filesystem::file_size(folder_ / "memo00.jpg"))));
}

TEST_F(FolderListTest, TheSavedTextIsPreviewedAsItsFileReads) {
  start_->ViewerFollowsBox.UserClick();
  platform_.clipboard.OtherProgramCopies(std::nullopt, "first\nsecond");
  Save();
  EXPECT_EQ(start_->ContentText.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(Graph->TextView.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(start_->CopyBackButton.Enabled());
}

}  // namespace
