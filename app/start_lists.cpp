// The drive, folder and file lists of the main window: the current folder, the copy button's
// state, deleting the selected files and making a sub-folder.
#include <string>
#include <vector>

#include "app/deletion.h"
#include "app/start.h"
#include "forms/folder.h"
#include "ui/application.h"
#include "ui/paths.h"

void TStart::DriveComboBox1Change(TObject*) {
  // A drive without a medium and the like: nothing is reported, the lists stay where they are.
  try {
    const int index = DriveComboBox1.ItemIndex();
    if (index < 0) return;
    DirectoryListBox1.SetDrive(DriveComboBox1.Items()[static_cast<std::size_t>(index)][0]);
  } catch (const std::exception&) {
  }
}

void TStart::ShowContentPlaceholder() {
  Image1.SetVisible(false);
  Memo1.SetVisible(false);
  Image5.SetVisible(true);
}

void TStart::DirectoryListBox1Change(TObject*) {
  Label3.SetCaption(DirectoryListBox1.Directory());
  if (FileListBox1.SelCount() > 0) {
    BtnCopy.SetEnabled(true);
    return;
  }
  BtnCopy.SetEnabled(false);
  ShowContentPlaceholder();
}

void TStart::FileListBox1Change(TObject*) { BtnCopy.SetEnabled(FileListBox1.SelCount() > 0); }

// Deletes every selected file, however many there are, after one question: into the waste bin,
// from which the person can bring them back, or for good when Shift is held (as in Explorer,
// after a question that says so). What could not go is said once, after the others are gone.
void TStart::Delete1Click(TObject*) {
  std::vector<std::string> names;
  for (int i = 0; i < FileListBox1.Count(); ++i)
    if (FileListBox1.Selected(i))
      names.push_back(FileListBox1.Items()[static_cast<std::size_t>(i)]);
  if (names.empty()) {
    BtnCopy.SetEnabled(false);
    return;
  }
  TPlatform& platform = Application().Platform();
  const bool forGood = platform.ShiftHeld();
  const std::string question =
      std::to_string(names.size()) +
      (forGood ? " 個のファイルを完全に削除しますか" : " 個のファイルを削除しますか");
  if (Application().MessageBox(question, "ファイル削除", mbOKCancel) != mrOk) return;
  TFileSystem& files = platform.FileSystem();
  std::vector<TNotDeleted> left;
  for (const std::string& name : names) {
    const std::string path = FullPath(name);
    if (const auto failure = forGood ? files.RemoveForGood(path) : files.MoveToWasteBin(path))
      left.push_back({name, *failure});
  }
  chosen_.reset();
  FileListBox1.Update();
  ShowContentPlaceholder();
  if (!left.empty()) Application().MessageBox(NotDeletedText(left), "ファイル削除", mbOK);
}

void TStart::N2Click(TObject*) {
  Folder->Label1.SetCaption(Label3.Caption());
  Folder->FAccepted = false;
  Folder->ShowModal();
  if (!Folder->FAccepted) return;
  const std::string path = FullPath(Folder->Edit1.Text());
  if (!Application().Platform().FileSystem().MakeFolder(path)) {
    Application().MessageBox("フォルダを作成できませんでした", "フォルダ作成エラー", mbOK);
    return;
  }
  DirectoryListBox1.Update();
}
