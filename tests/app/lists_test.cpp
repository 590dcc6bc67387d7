// The folder and file lists: the mask, the copy button, deleting files and making sub-folders.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "forms/folder.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

// Copies the text of each directory-list entry in list order, so a test can look for a folder by
// name without knowing where the list puts it.
std::vector<std::string> FolderNames(const TDirectoryListBox& list) {
  std::vector<std::string> names;
  for (const auto& e : list.Items()) names.push_back(e.text);
  return names;
}

// Exact, case-sensitive search with std::find; true when name occurs at least once.
bool Lists(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The mask matches the extension in any letter case but not a longer one: e.jpeg is left out of
// the JPG list, and notes.txt shows up under index 3, the text format.
TEST_F(StartTest, FileListShowsTheFormatsFilesWhateverTheirCase) {
  Touch({"a.jpg", "B.JPG", "c.Jpg", "d.png", "e.jpeg", "notes.txt"});
  TStart& s = *start_;
  s.FileList.Update();
  EXPECT_EQ(s.FileList.Items(), (std::vector<std::string>{"a.jpg", "B.JPG", "c.Jpg"}));
  // Choosing another format refreshes the list at once, with no further Update call.
  s.FormatChoice.UserSelect(1);
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"d.png"});
  s.FormatChoice.UserSelect(3);
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"notes.txt"});
}

TEST_F(StartTest, CopyButtonFollowsTheSelection) {
  Touch({"a.jpg", "b.jpg"});
  TStart& s = *start_;
  s.FileList.Update();
  EXPECT_FALSE(s.CopyBackButton.Enabled());
  s.FileList.UserSelect({0, 1});
  EXPECT_TRUE(s.CopyBackButton.Enabled());
  s.FileList.UserSelect({});
  EXPECT_FALSE(s.CopyBackButton.Enabled());
}

TEST_F(StartTest, DeletingNothingSelectedAsksNothing) {
  Touch({"a.jpg"});
  start_->FileList.Update();
  // Forces the button on so the test can see that a deletion with nothing selected still turns it
  // off.
  start_->CopyBackButton.SetEnabled(true);
  start_->DeleteFiles.UserClick();
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_FALSE(start_->CopyBackButton.Enabled());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "a.jpg"));
}

TEST_F(StartTest, DeletingAnsweredCancelKeepsFilesAndSelection) {
  Touch({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
  TStart& s = *start_;
  s.FileList.Update();
  s.FileList.UserSelect({0, 2, 3});
  s.State.content = TContentShown::Picture;
  // The headless platform hands queued answers to message boxes in order; here the one
  // confirmation gets Cancel.
  platform_.answers = {mrCancel};
  // A press and release on the button make the click; the question counts only the three selected
  // files out of four.
  s.DeleteButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
  s.DeleteButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, "3 個のファイルを削除しますか");
  EXPECT_EQ(platform_.messages[0].caption, "ファイル削除");
  EXPECT_EQ(platform_.messages[0].buttons, mbOKCancel);
  EXPECT_EQ(s.FileList.SelCount(), 3);
  EXPECT_TRUE(s.ContentPicture.Visible());
  EXPECT_EQ(s.FileList.Count(), 4);
}

TEST_F(StartTest, ConfirmedDeletionRemovesTheSelectedFiles) {
  Touch({"a.jpg", "b.jpg", "c.jpg", "keep.png"});
  TStart& s = *start_;
  s.FileList.Update();
  s.FileList.UserSelect({0, 2});
  s.ContentPicture.SetVisible(true);
  s.ContentPlaceholder.SetVisible(false);
  // No answer is queued, and the deletion goes ahead; keep.png lies outside the JPG mask, so it is
  // neither listed nor removed.
  s.FileListDelete.UserClick();
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"b.jpg"});
  EXPECT_EQ(s.FileList.SelCount(), 0);
  EXPECT_FALSE(s.CopyBackButton.Enabled());
  // After a deletion the content box falls back to the placeholder, with neither picture nor text
  // shown.
  EXPECT_FALSE(s.ContentPicture.Visible());
  EXPECT_FALSE(s.ContentText.Visible());
  EXPECT_TRUE(s.ContentPlaceholder.Visible());
  EXPECT_TRUE(std::filesystem::exists(folder_ / "keep.png"));
}

TEST_F(StartTest, DeletesMoreThanTwoHundredFiles) {
  std::vector<std::string> names;
  std::vector<int> all;
  // Names run from 0.jpg to 249.jpg; selecting every index from 0 to 249 selects them all,
  // whatever order the list sorts them into.
  for (int i = 0; i < 250; ++i) {
    std::string name = std::to_string(i);
    name += ".jpg";
    names.push_back(name);
    all.push_back(i);
  }
  Touch(names);
  TStart& s = *start_;
  s.FileList.Update();
  s.FileList.UserSelect(all);
  s.FileListDelete.UserClick();
  EXPECT_EQ(platform_.messages.at(0).text, "250 個のファイルを削除しますか");
  EXPECT_EQ(s.FileList.Count(), 0);
}

TEST_F(StartTest, SubFolderDialogFlows) {
  TStart& s = *start_;
  std::vector<std::string> labels, shownNames;
  // First showing: OK with an empty name is refused and the dialog stays; then Cancel.
  platform_.modalScripts["Folder"] = [&](TForm&) {
    // ParentFolder's caption records which folder the new one would go into; it must be the
    // current destination, Dir().
    labels.push_back(Folder->ParentFolder.Caption());
    Folder->OkButton.UserClick();
    EXPECT_TRUE(Folder->Showing());
    Folder->CancelButton.UserClick();
  };
  s.FolderListMakeFolder.UserClick();
  // TakeMessages returns the message texts shown so far and clears them; the refused OK gave
  // exactly one.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"フォルダ名が指定されていません"});
  EXPECT_EQ(labels, std::vector<std::string>{Dir()});
  // Then a name, confirmed.
  platform_.modalScripts["Folder"] = [&](TForm&) {
    shownNames.push_back(Folder->FolderName.Text());
    Folder->FolderName.UserSetText("新しい");
    Folder->OkButton.UserClick();
  };
  // MakeFolder, FolderListMakeFolder and MakeFolderButton all open the same dialog; the new folder
  // is made inside folder_ and listed, while the destination folder stays where it was.
  s.MakeFolder.UserClick();
  // PathFromUtf8 turns the UTF-8 name into a filesystem path, so the non-ASCII name is looked up
  // as typed.
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / PathFromUtf8("新しい")));
  EXPECT_TRUE(Lists(FolderNames(s.FolderList), "新しい"));
  EXPECT_EQ(s.DestinationFolder.Caption(), Dir());
  EXPECT_TRUE(TakeMessages().empty());
  // The dialog offers the last name again; confirmed, the folder exists already.
  platform_.modalScripts["Folder"] = [&](TForm&) {
    shownNames.push_back(Folder->FolderName.Text());
    Folder->OkButton.UserClick();
  };
  s.MakeFolderButton.UserMouseDown(TMouseButton::mbLeft, 1, 1);
  s.MakeFolderButton.UserMouseUp(TMouseButton::mbLeft, 1, 1);
  // The first confirmed showing started empty; the second was offered the name confirmed before
  // it.
  EXPECT_EQ(shownNames, (std::vector<std::string>{"", "新しい"}));
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"フォルダを作成できませんでした"});
  // The close box creates nothing, even after an earlier confirmed use.
  platform_.modalScripts["Folder"] = [&](TForm&) {
    Folder->FolderName.UserSetText("other");
    Folder->UserCloseBox();
  };
  s.FolderListMakeFolder.UserClick();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "other"));
}

TEST_F(StartTest, FolderListMovesOnADoubleClick) {
  std::filesystem::create_directory(folder_ / "sub");
  Touch({"top.jpg"});
  std::ofstream(folder_ / "sub" / "inner.jpg") << "x";
  TStart& s = *start_;
  s.FolderList.Update();
  const auto& items = s.FolderList.Items();
  const auto sub =
      std::find_if(items.begin(), items.end(), [](const auto& e) { return e.text == "sub"; });
  ASSERT_NE(sub, items.end());
  // The entry's index is taken from its position in Items, since the test does not fix where "sub"
  // is listed.
  s.FolderList.UserOpen(static_cast<int>(sub - items.begin()));
  EXPECT_EQ(s.DestinationFolder.Caption(), Utf8FromPath(folder_ / "sub"));
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"inner.jpg"});
  EXPECT_TRUE(s.ContentPlaceholder.Visible());
  // Up again through the entry of the parent folder.
  s.FolderList.UserOpen(s.FolderList.ItemIndex() - 1);
  EXPECT_EQ(s.DestinationFolder.Caption(), Dir());
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"top.jpg"});
}

}  // namespace
