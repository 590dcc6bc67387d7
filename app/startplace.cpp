/*
 * Picks the settings file and the first save folder: a program with the uninstaller beside its
 * executable keeps its settings under the user's application data and saves first into an existing
 * pictures folder; otherwise both stay in the current folder.
 */
#include "app/startplace.h"

#include "ui/paths.h"

namespace {

// The separator goes in even after a drive root, as the settings file has always been found.
std::string Inside(TPlatform& platform, const std::string& folder, const std::string& name) {
  return folder + platform.PathDelimiter() + name;
}

bool Installed(TPlatform& platform) {
  const std::string program = platform.Shell().ProgramPath();
  // An unknown program path counts as the portable program.
  if (program.empty()) return false;
  const std::string folder = Utf8FromPath(PathFromUtf8(program).parent_path());
  return platform.FileSystem().Exists(Inside(platform, folder, kUninstallerName));
}

}  // namespace

TStartPlace StartPlaceOf(TPlatform& platform) {
  using Folder = TShellService::TUserFolder;
  const std::string current = platform.FileSystem().CurrentFolder();
  const std::string appData = platform.Shell().UserFolder(Folder::AppData);
  if (!Installed(platform) || appData.empty())
    return {Inside(platform, current, kSettingsFileName), current};
  const std::string pictures = platform.Shell().UserFolder(Folder::Pictures);
  const std::string own = Inside(platform, appData, kSettingsFolderName);
  // An empty or missing pictures folder falls back to the current folder.
  return {Inside(platform, own, kSettingsFileName),
          !pictures.empty() && platform.FileSystem().IsFolder(pictures) ? pictures : current};
}
