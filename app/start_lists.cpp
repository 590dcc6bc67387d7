// The drive, folder and file lists of the main window: the current folder, the copy button's
// state, deleting the selected files and making a sub-folder.
#include <string>
#include <vector>

#include "app/deletion.h"
#include "app/start.h"
#include "forms/folder.h"
#include "ui/application.h"
#include "ui/paths.h"

// A folder opened, or a drive chosen: the folder list has moved.
void TStart::FolderListChange(TObject*) { FolderChanged(FolderList.Directory()); }

// The folder the person moved to is the destination; the file list shows its files, none of
// them chosen yet.
void TStart::FolderChanged(const std::string& folder) {
  State.folder = folder;
  State.copyEnabled = false;
  State.SetContentPlaceholder();
}

// Other programs changed the folder: the list keeps the chosen files that are still there.
void TStart::FileListChange(TObject*) { State.copyEnabled = FileList.SelCount() > 0; }

// Deletes every selected file, however many there are, after one question: into the waste bin,
// from which the person can bring them back, or for good when Shift is held (as in Explorer,
// after a question that says so). What could not go is said once, after the others are gone.
void TStart::DeleteFilesClick(TObject*) {
  std::vector<std::string> names;
  for (int i = 0; i < FileList.Count(); ++i)
    if (FileList.Selected(i)) names.push_back(FileList.Items()[static_cast<std::size_t>(i)]);
  if (names.empty()) {
    State.copyEnabled = false;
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
  FileList.Update();  // read again: nothing chosen
  State.copyEnabled = false;
  State.SetContentPlaceholder();
  if (!left.empty()) Say(NotDeletedText(left), "ファイル削除", mbOK);
}

void TStart::MakeFolderClick(TObject*) {
  const std::optional<std::string> name = Folder->Ask(State.folder);
  if (!name) return;
  const std::string path = FullPath(*name);
  if (!Application().Platform().FileSystem().MakeFolder(path)) {
    Say("フォルダを作成できませんでした", "フォルダ作成エラー", mbOK);
    return;
  }
  FolderList.Update();
}
