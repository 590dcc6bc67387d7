// The settings file: written on closing when the settings are to be kept (deleted when not),
// read back at the next start. The file's lines are the settings model's; here they are taken from
// the window's state and given back to it.
#include "app/settings.h"
#include "app/start.h"
#include "imaging/stream.h"
#include "ui/application.h"
#include "ui/paths.h"

namespace {

TExactConversion ToAnsi() {
  return [](const std::string& s) { return Application().Platform().ToAnsiExactly(s); };
}
TTextConversion FromAnsi() {
  return [](const std::string& s) { return Application().Platform().FromAnsi(s); };
}

}  // namespace

// Written in one step, like the pictures: a failure leaves the old file, and is raised. The
// installed program's own settings folder is made when it is missing (its first save, or removed
// since).
void TStart::SaveSettings() {
  TFileSystem& files = Application().Platform().FileSystem();
  const std::string folder = Utf8FromPath(PathFromUtf8(SettingsPath).parent_path());
  if (!files.IsFolder(folder)) files.MakeFolder(folder);
  const std::string bytes = FormatSettings(SettingsOfState(State), ToAnsi());
  WriteFileAtomically(SettingsPath, bytes.data(), bytes.size());
}

// The file's settings; what the file lacks keeps the window's value (the folder: none).
void TStart::ReadSettings(std::string& folder) {
  TSettings missing = SettingsOfState(State);
  missing.folder.clear();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadFileBytes(SettingsPath);
  } catch (const std::exception&) {
    // A file that cannot be read (a folder of that name, no right to read) is as good as none.
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  ApplySettings(ParseSettings(text, missing, FromAnsi()), folder);
}

// The settings into the state. A saved folder that no longer exists leaves `folder` at the
// start-up directory, and is said.
void TStart::ApplySettings(const TSettings& s, std::string& folder) {
  if (!s.folder.empty() && Application().Platform().FileSystem().IsFolder(s.folder))
    folder = TDirectoryListBox::FolderPath(s.folder);
  else if (!s.folder.empty())
    SayFolderMissing(s.folder, folder);
  ApplySettingsToState(s, State);
}

// A remembered folder that is gone (removed, a drive not attached) is said once, at start: the
// copies are not saved elsewhere without a word.
void TStart::SayFolderMissing(const std::string& remembered, const std::string& instead) {
  Say("前回の保存先フォルダが見つかりません:\n" + remembered + "\n\n次のフォルダに保存します:\n" +
          instead,
      "保存先フォルダ", mbOK);
}

// A settings file that cannot be written is reported in the standard error box; the program
// still closes (a folder without the right to write must not keep it open).
void TStart::KeepOrDropSettings() {
  if (!State.keepSettings) {
    Application().Platform().FileSystem().Remove(SettingsPath);
    return;
  }
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    Application().ShowException(e);
  }
}
