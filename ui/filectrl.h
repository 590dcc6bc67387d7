#pragma once
// The linked file-system lists: a drive combo box, a folder list and a file list. Choosing a
// drive re-points the folder list; a folder change re-points the file list, with the entries it
// read, before the folder list's own change event runs. As with every control, the change
// events are raised by a person's input only (and by the folder's watch, for the file list):
// a list moved or re-read by program raises nothing.
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/platform.h"
#include "ui/timer.h"
#include "ui/windowsystem.h"

class TDirectoryListBox;
class TFileListBox;

class TDriveComboBox : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TDriveComboBox"; }
  TControlKind Kind() const override { return TControlKind::DriveComboBox; }
  // Reads the system's drives ("C:", ...) and selects the folder list's drive.
  void Refresh();
  const std::vector<std::string>& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  TDirectoryListBox* DirList = nullptr;
  // The user picks entry `index`: the folder list moves to that drive, then OnChange.
  void UserSelect(int index);
  TNotifyEvent OnChange;

 private:
  std::vector<std::string> items_;
  int itemIndex_ = -1;
};

class TDirectoryListBox : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TDirectoryListBox"; }
  TControlKind Kind() const override { return TControlKind::DirectoryListBox; }
  // Full path of the current folder.
  const std::string& Directory() const { return directory_; }
  // A folder's path as the list keeps it: absolute, normalised, without a separator at the end
  // (except at a root).
  static std::string FolderPath(const std::string& path);
  // Moves to `path` (when it differs) and re-points the file list.
  void SetDirectory(const std::string& path);
  // Moves to the root of drive `letter`, unless the list is on that drive already.
  void SetDrive(char letter);
  char Drive() const;
  // Re-reads the tree (a new sub-folder appears).
  void Update();

  // Entries: the folders from the root down to the current one, then its sub-folders.
  struct Entry {
    std::string text;
    std::string path;
    int level;  // indentation: 0 for the root
  };
  const std::vector<Entry>& Items() const { return items_; }
  // Index of the current folder's entry.
  int ItemIndex() const { return itemIndex_; }
  // A double click on entry `index` opens that folder, then OnChange.
  void UserOpen(int index);
  TFileListBox* FileList = nullptr;
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  TNotifyEvent OnChange;

 private:
  void ReadTree(const std::vector<TPlatform::TFolderEntry>& entries);
  int itemHeight_ = 16;
  std::string directory_;
  std::vector<Entry> items_;
  int itemIndex_ = -1;
};

// The files of a folder matching a mask. The list knows every file of its folder: a new mask
// filters what it knows, a file the program writes is added where it belongs, and what other
// programs change comes from a watch of the folder, read away from the window; the folder is
// read whole only when the list moves to it or is told to (Update).
class TFileListBox : public TControl {
 public:
  using TControl::TControl;
  ~TFileListBox() override;
  const char* ClassName() const override { return "TFileListBox"; }
  TControlKind Kind() const override { return TControlKind::FileListBox; }
  const std::string& Directory() const { return directory_; }
  // Moves to `path` and reads it, unless the list shows that folder already.
  void SetDirectory(const std::string& path);
  // Moves to `path` with its entries as just read (by the folder list, which read them too).
  void ShowFolder(const std::string& path, const std::vector<TPlatform::TFolderEntry>& entries);
  const std::string& Mask() const { return mask_; }
  // A new mask shows the known files that match it, at once, without reading the folder.
  void SetMask(const std::string& mask);
  // Several entries may be selected at once. The native list takes this choice when it is made.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int value);
  // Re-reads the folder: the files matching the mask, sorted; nothing selected.
  void Update();
  // A file the program has just written into the list's folder (its name): its entry appears
  // in order, or stays where it is when the file was there. The entry's index; -1 when the mask
  // hides it. The selection stays; no OnChange.
  int FileWritten(const std::string& name);
  // Whether the list knows a file of the name in its folder (letters compared as the list
  // sorts them), without asking the file system.
  bool Knows(const std::string& name) const;
  // Takes what the folder's watch has read since other programs changed the folder, when it
  // has: entries come and go, the others keep their selection; then OnChange. The list's timer
  // calls it.
  void TakeFolderChanges();

  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Selected(int index) const { return selected_.at(static_cast<std::size_t>(index)); }
  void SetSelected(int index, bool value);
  void ClearSelection();
  int SelCount() const;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  // The entry the last ItemInserted or ItemDeleted notification was about.
  int ChangedIndex() const { return changedIndex_; }
  // The user selects exactly `indices` (the last one gets the focus; it alone stays selected
  // without MultiSelect): OnChange, then OnClick.
  void UserSelect(const std::vector<int>& indices);
  TNotifyEvent OnChange;
  TNotifyEvent OnClick;

 private:
  void Know(const std::vector<TPlatform::TFolderEntry>& entries);
  void Filter();
  void Insert(int index, const std::string& name);
  void Erase(int index);
  void Watch();
  void StopWatching();
  std::string directory_;
  bool read_ = false;
  std::string mask_ = "*.*";
  bool multiSelect_ = false;
  int itemHeight_ = 12;
  std::vector<std::string> files_;  // every file of the folder, sorted
  std::vector<std::string> items_;
  std::vector<bool> selected_;
  int itemIndex_ = -1;
  int changedIndex_ = -1;
  std::unique_ptr<TFolderWatch> watch_;
  std::string watched_;  // the folder the watch is on
  TTimer watchTimer_{this, "WatchTimer"};
};
