// The file list: what it knows of its folder, and how it follows the folder without reading it
// whole again (the program's own saves, a new mask, other programs' changes).
#include <algorithm>

#include "ui/application.h"
#include "ui/filectrl.h"
#include "ui/paths.h"

namespace {

// How often the list looks whether the watch has read the folder again.
constexpr unsigned kWatchMilliseconds = 500;
// More changes at once than this and the list is filled anew rather than entry by entry.
constexpr std::size_t kChangesOneByOne = 64;

std::vector<std::string> FileNames(const std::vector<TPlatform::TFolderEntry>& entries) {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const TPlatform::TFolderEntry& entry : entries)
    if (!entry.folder) names.push_back(entry.name);
  std::sort(names.begin(), names.end(), NameLess);
  return names;
}

// The names of `from` that `other` lacks; both sorted.
std::vector<std::string> Missing(const std::vector<std::string>& from,
                                 const std::vector<std::string>& other) {
  std::vector<std::string> out;
  std::set_difference(from.begin(), from.end(), other.begin(), other.end(), std::back_inserter(out),
                      NameLess);
  return out;
}

}  // namespace

TFileListBox::~TFileListBox() { StopWatching(); }

void TFileListBox::SetItemHeight(int value) { Change(itemHeight_, value, TProp::Layout); }

// Leaving multiple selection keeps only the focused entry selected, as a single-selection list
// can show no more.
void TFileListBox::SetMultiSelect(bool value) {
  if (!Change(multiSelect_, value, TProp::Style) || multiSelect_) return;
  SetItemIndex(itemIndex_);
}

void TFileListBox::SetDirectory(const std::string& path) {
  if (read_ && path == directory_) return;
  directory_ = path;
  Update();
}

void TFileListBox::ShowFolder(const std::string& path,
                              const std::vector<TPlatform::TFolderEntry>& entries) {
  directory_ = path;
  Know(entries);
  Filter();
}

void TFileListBox::SetMask(const std::string& mask) {
  if (mask == mask_) return;
  mask_ = mask;
  if (read_) Filter();
}

void TFileListBox::Update() {
  Know(directory_.empty() ? std::vector<TPlatform::TFolderEntry>{}
                          : Application().Platform().ListFolder(directory_));
  Filter();
}

void TFileListBox::Know(const std::vector<TPlatform::TFolderEntry>& entries) {
  files_ = FileNames(entries);
  read_ = true;
  Watch();
}

// The known files that match the mask, nothing selected.
void TFileListBox::Filter() {
  items_.clear();
  for (const std::string& name : files_)
    if (MatchesMask(name, mask_)) items_.push_back(name);
  selected_.assign(items_.size(), false);
  itemIndex_ = items_.empty() ? -1 : 0;
  Notify(TProp::Items);
}

int TFileListBox::FileWritten(const std::string& name) {
  const auto known = std::lower_bound(files_.begin(), files_.end(), name, NameLess);
  if (known == files_.end() || !SameTextIgnoringCase(*known, name)) files_.insert(known, name);
  if (!MatchesMask(name, mask_)) return -1;
  const auto at = std::lower_bound(items_.begin(), items_.end(), name, NameLess);
  const int index = static_cast<int>(at - items_.begin());
  if (at == items_.end() || !SameTextIgnoringCase(*at, name)) Insert(index, name);
  return index;
}

bool TFileListBox::Knows(const std::string& name) const {
  const auto known = std::lower_bound(files_.begin(), files_.end(), name, NameLess);
  return read_ && known != files_.end() && SameTextIgnoringCase(*known, name);
}

void TFileListBox::Insert(int index, const std::string& name) {
  const auto i = static_cast<std::size_t>(index);
  items_.insert(items_.begin() + index, name);
  selected_.insert(selected_.begin() + static_cast<std::ptrdiff_t>(i), false);
  if (itemIndex_ >= index || itemIndex_ < 0) ++itemIndex_;
  changedIndex_ = index;
  Notify(TProp::ItemInserted);
}

void TFileListBox::Erase(int index) {
  items_.erase(items_.begin() + index);
  selected_.erase(selected_.begin() + index);
  if (itemIndex_ > index || itemIndex_ == Count()) --itemIndex_;
  changedIndex_ = index;
  Notify(TProp::ItemDeleted);
}

void TFileListBox::TakeFolderChanges() {
  if (!watch_) return;
  std::optional<std::vector<TPlatform::TFolderEntry>> entries = watch_->Changes();
  if (!entries) return;
  std::vector<std::string> now = FileNames(*entries);
  const std::vector<std::string> gone = Missing(files_, now);
  const std::vector<std::string> come = Missing(now, files_);
  if (gone.empty() && come.empty()) return;  // what the program wrote itself, already shown
  files_ = std::move(now);
  if (gone.size() + come.size() > kChangesOneByOne) {
    Filter();
    if (OnChange) OnChange(this);
    return;
  }
  for (const std::string& name : gone) {
    const auto at = std::lower_bound(items_.begin(), items_.end(), name, NameLess);
    if (at != items_.end() && SameTextIgnoringCase(*at, name))
      Erase(static_cast<int>(at - items_.begin()));
  }
  for (const std::string& name : come) {
    if (!MatchesMask(name, mask_)) continue;
    const auto at = std::lower_bound(items_.begin(), items_.end(), name, NameLess);
    Insert(static_cast<int>(at - items_.begin()), name);
  }
  if (OnChange) OnChange(this);
}

// The watch follows the folder the list shows; its readings are taken on the list's timer, in
// the window's own thread.
void TFileListBox::Watch() {
  TPlatform& platform = Application().Platform();
  if (!watch_ || watched_ != directory_) {
    watch_.reset();  // one watch at a time: the old one's reading is of another folder
    watched_ = directory_;
    if (!directory_.empty()) watch_ = platform.WatchFolder(directory_);
  }
  if (watchTimer_.Enabled()) return;
  watchTimer_.SetInterval(kWatchMilliseconds);
  watchTimer_.OnTimer = [this](TObject*) { TakeFolderChanges(); };
  watchTimer_.SetEnabled(true);
}

void TFileListBox::StopWatching() {
  watch_.reset();
  watchTimer_.SetEnabled(false);
}

void TFileListBox::SetSelected(int index, bool value) {
  if (index < 0 || index >= Count()) return;
  selected_[static_cast<std::size_t>(index)] = value;
  Notify(TProp::Selection);
}

void TFileListBox::ClearSelection() {
  selected_.assign(items_.size(), false);
  Notify(TProp::Selection);
}

int TFileListBox::SelCount() const {
  return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

void TFileListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) return;
  itemIndex_ = index;
  if (!multiSelect_) {
    selected_.assign(items_.size(), false);
    if (index >= 0) selected_[static_cast<std::size_t>(index)] = true;
  }
  Notify(TProp::Selection);
}

void TFileListBox::UserSelect(const std::vector<int>& indices) {
  UserInput([&] {
    selected_.assign(items_.size(), false);
    // A single-selection list keeps the focused entry, the last one.
    const auto first = multiSelect_ || indices.empty() ? indices.begin() : indices.end() - 1;
    for (auto i = first; i != indices.end(); ++i)
      if (*i >= 0 && *i < Count()) selected_[static_cast<std::size_t>(*i)] = true;
    if (!indices.empty()) itemIndex_ = indices.back();
    Notify(TProp::Selection);
    if (OnChange) OnChange(this);
    if (OnClick) OnClick(this);
  });
}
