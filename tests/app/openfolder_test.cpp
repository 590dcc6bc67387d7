// ファイル > 保存先を開く: the destination folder in the file manager, with the file saved last
// selected while it is there and in the folder shown.
#include <filesystem>

#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

class OpenFolderTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  std::pair<std::string, std::string> Opened() {
    start_->OpenFolder.UserClick();
    return platform_.fileManager.empty() ? std::pair<std::string, std::string>{}
                                         : platform_.fileManager.back();
  }
};

TEST_F(OpenFolderTest, TheFolderOpensWithTheFileSavedLastSelected) {
  EXPECT_EQ(start_->OpenFolder.Caption(), "保存先を開く");
  const std::string folder = start_->State.folder;
  EXPECT_EQ(Opened(), std::make_pair(folder, std::string()));  // nothing saved yet

  TBitmap picture(4, 3, 24);
  platform_.clipboard.OtherProgramCopies(picture, {});
  start_->SaveButton.OnClick(&start_->SaveButton);
  platform_.clipboard.OtherProgramCopies(picture, {});
  start_->SaveButton.OnClick(&start_->SaveButton);
  const std::string last = Utf8FromPath(folder_ / "memo01.jpg");
  EXPECT_EQ(Opened(), std::make_pair(folder, last));

  // Gone from the folder: the folder alone.
  std::filesystem::remove(folder_ / "memo01.jpg");
  EXPECT_EQ(Opened(), std::make_pair(folder, std::string()));

  // Another folder chosen: it opens, without a file of the one before.
  std::filesystem::create_directory(folder_ / "other");
  OpenFolder(folder_ / "other");
  EXPECT_EQ(Opened(), std::make_pair(start_->State.folder, std::string()));
  EXPECT_EQ(start_->State.folder, Utf8FromPath(folder_ / "other"));
}

}  // namespace
