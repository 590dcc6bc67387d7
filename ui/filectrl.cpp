#include "ui/filectrl.h"

#include <algorithm>
#include <system_error>

#include "ui/application.h"
#include "ui/paths.h"

namespace fs = std::filesystem;

void TDriveComboBox::Refresh() {
  items_.clear();
  for (const std::string& root : Application().Platform().Drives()) {
    std::string text = root.substr(0, 2);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    items_.push_back(text);
  }
  itemIndex_ = -1;
  const char drive = DirList ? DirList->Drive() : 0;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i][0] == drive) itemIndex_ = static_cast<int>(i);
  Notify(TProp::Items);
}

void TDriveComboBox::UserSelect(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  UserInput([=, this] {
    const bool changed = index != itemIndex_;
    itemIndex_ = index;
    Notify(TProp::ItemIndex);
    if (!changed) return;
    if (DirList) DirList->SetDrive(items_[static_cast<std::size_t>(index)][0]);
    if (OnChange) OnChange(this);
  });
}

char TDirectoryListBox::Drive() const {
  if (directory_.size() >= 2 && directory_[1] == ':') {
    const char c = directory_[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  return 0;
}

void TDirectoryListBox::SetDrive(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
  if (letter == Drive()) return;
  SetDirectory(std::string(1, letter) + ":\\");
}

std::string TDirectoryListBox::FolderPath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(PathFromUtf8(path), ec).lexically_normal();
  std::string text = Utf8FromPath(p);
  // A normalised folder ends without a separator, except at the root.
  if (text.size() > 1 && (text.back() == '/' || text.back() == '\\') && p.has_relative_path())
    text.pop_back();
  return text;
}

void TDirectoryListBox::SetDirectory(const std::string& path) {
  const std::string text = FolderPath(path);
  if (text == directory_) return;
  directory_ = text;
  // One reading serves both lists.
  const std::vector<TPlatform::TFolderEntry> entries =
      Application().Platform().ListFolder(directory_);
  ReadTree(entries);
  if (FileList) FileList->ShowFolder(directory_, entries);
}

void TDirectoryListBox::SetItemHeight(int value) { Change(itemHeight_, value, TProp::Layout); }

void TDirectoryListBox::Update() { ReadTree(Application().Platform().ListFolder(directory_)); }

void TDirectoryListBox::ReadTree(const std::vector<TPlatform::TFolderEntry>& entries) {
  items_.clear();
  const fs::path current = PathFromUtf8(directory_);
  fs::path walked;
  int level = 0;
  for (const fs::path& part : current) {
    if (part.empty()) continue;
    walked /= part;
    if (walked == current.root_name()) continue;  // "C:" joins its "\" in one entry
    const std::string text = level == 0 ? Utf8FromPath(walked) : Utf8FromPath(part);
    items_.push_back({text, Utf8FromPath(walked), level++});
  }
  itemIndex_ = static_cast<int>(items_.size()) - 1;
  std::vector<std::string> subs;
  for (const TPlatform::TFolderEntry& entry : entries)
    if (entry.folder) subs.push_back(entry.name);
  std::sort(subs.begin(), subs.end(), NameLess);
  for (const std::string& s : subs)
    items_.push_back({s, Utf8FromPath(current / PathFromUtf8(s)), level});
  Notify(TProp::Items);
}

void TDirectoryListBox::UserOpen(int index) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // A copy: moving re-reads the entries.
  const std::string target = items_[static_cast<std::size_t>(index)].path;
  UserInput([&] {
    const std::string before = directory_;
    SetDirectory(target);
    if (directory_ != before && OnChange) OnChange(this);
  });
}
