#include "platform/headless/headless_platform.h"

#include <filesystem>
#include <system_error>

#include "ui/form.h"
#include "ui/paths.h"
#include "ui/unicode.h"

void THeadlessPlatform::CreatePeers(TForm&) {}

// The real file system; entries that are neither files nor folders are left out.
std::vector<TPlatform::TFolderEntry> THeadlessPlatform::ListFolder(const std::string& path) {
  ++folderReadings;
  std::vector<TFolderEntry> entries;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(PathFromUtf8(path), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code typeError;
    const bool folder = it->is_directory(typeError);
    if (!folder && !it->is_regular_file(typeError)) continue;
    entries.push_back({Utf8FromPath(it->path().filename()), folder});
  }
  return entries;
}

namespace {

class THeadlessFolderWatch : public TFolderWatch {
 public:
  THeadlessFolderWatch(THeadlessPlatform& platform, std::string path)
      : platform_(platform), path_(std::move(path)) {}
  std::optional<std::vector<TPlatform::TFolderEntry>> Changes() override {
    if (!platform_.othersChangedFolders) return std::nullopt;
    platform_.othersChangedFolders = false;
    return platform_.ListFolder(path_);
  }

 private:
  THeadlessPlatform& platform_;
  std::string path_;
};

}  // namespace

std::unique_ptr<TFolderWatch> THeadlessPlatform::WatchFolder(const std::string& path) {
  return std::make_unique<THeadlessFolderWatch>(*this, path);
}

void THeadlessPlatform::ShowForm(TForm& form) { shownForms.insert(form.Name); }

void THeadlessPlatform::HideForm(TForm& form) { shownForms.erase(form.Name); }

void THeadlessPlatform::ShowModal(TForm& form) {
  modalShown.push_back(form.Name);
  shownForms.insert(form.Name);
  const auto script = modalScripts.find(form.Name);
  if (script != modalScripts.end()) script->second(form);
  if (form.Showing()) form.Close();
  shownForms.erase(form.Name);
}

int THeadlessPlatform::MessageBox(const std::string& text, const std::string& caption,
                                  TMessageButtons buttons) {
  messages.push_back({text, caption, buttons});
  if (answers.empty()) return buttons == mbYesNo ? mrNo : mrOk;  // the default button
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

void THeadlessPlatform::ShowErrorBox(const std::string& message, const std::string& title) {
  errors.push_back({message, title, mbOK});
}

std::optional<std::string> THeadlessPlatform::ToAnsiExactly(const std::string& utf8) {
  bool held = IsValidUtf8(utf8);
  ForEachCodePoint(utf8, [&](char32_t c) {
    held = held && c < 0x10000 && !(c >= 0xAC00 && c <= 0xD7A3) && c != 0x20AC;
  });
  if (!held) return std::nullopt;
  return utf8;
}

char THeadlessPlatform::PathDelimiter() const {
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}
