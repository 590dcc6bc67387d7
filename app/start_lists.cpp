// The drive, folder and file lists of the main window: the current folder, the copy button's
// state, deleting the selected files and making a sub-folder.
#include <string>
#include <vector>

#include "app/deletion.h"
#include "app/start.h"
#include "forms/folder.h"
#include "ui/application.h"
#include "ui/paths.h"

void TStart::ShowContentPlaceholder() { State.FContent = TContentShown::Placeholder; }

// A folder opened, or a drive chosen: the folder list has moved.
void TStart::DirectoryListBox1Change(TObject*) { FolderChanged(DirectoryListBox1.Directory()); }

// The folder the person moved to is the destination; the file list shows its files, none of
// them chosen yet.
void TStart::FolderChanged(const std::string& folder) {
  State.FFolder = folder;
  State.FCopyEnabled = false;
  ShowContentPlaceholder();
}

// Other programs changed the folder: the list keeps the chosen files that are still there.
void TStart::FileListBox1Change(TObject*) { State.FCopyEnabled = FileListBox1.SelCount() > 0; }

// Deletes every selected file, however many there are, after one question: into the waste bin,
// from which the person can bring them back, or for good when Shift is held (as in Explorer,
// after a question that says so). What could not go is said once, after the others are gone.
void TStart::Delete1Click(TObject*) {
  std::vector<std::string> names;
  for (int i = 0; i < FileListBox1.Count(); ++i)
    if (FileListBox1.Selected(i))
      names.push_back(FileListBox1.Items()[static_cast<std::size_t>(i)]);
  if (names.empty()) {
    State.FCopyEnabled = false;
    return;
  }
  TPlatform& platform = Application().Platform();
  const bool forGood = platform.ShiftHeld();
  const std::string question =
      std::to_string(names.size()) +
      (forGood ? " 個のファイルを完全に削除しますか" : " 個のファイルを削除しますか");
  if (Say(question, "ファイル削除", mbOKCancel) != mrOk) return;
  TFileSystem& files = platform.FileSystem();
  std::vector<TNotDeleted> left;
  for (const std::string& name : names) {
    const std::string path = FullPath(name);
    if (const auto failure = forGood ? files.RemoveForGood(path) : files.MoveToWasteBin(path))
      left.push_back({name, *failure});
  }
  chosen_.reset();
  FileListBox1.Update();  // read again: nothing chosen
  State.FCopyEnabled = false;
  ShowContentPlaceholder();
  if (!left.empty()) Say(NotDeletedText(left), "ファイル削除", mbOK);
}

void TStart::N2Click(TObject*) {
  const std::optional<std::string> name = Folder->Ask(State.FFolder);
  if (!name) return;
  const std::string path = FullPath(*name);
  if (!Application().Platform().FileSystem().MakeFolder(path)) {
    Say("フォルダを作成できませんでした", "フォルダ作成エラー", mbOK);
    return;
  }
  DirectoryListBox1.Update();
}
