// Where the settings file lives: the portable program's in the folder it starts in, the
// installed one's (its uninstaller beside it) in the user's application data whichever folder it
// starts in, saving first into the user's pictures.
#include "app/startplace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

namespace fs = std::filesystem;
using Folder = TShellService::TUserFolder;

class StartPlaceTest : public StartTest {
 protected:
  // The program as its installer leaves it, in a folder of its own with the uninstaller; the
  // user's folders named by the system, the pictures made when `pictures` says so.
  void Install(bool pictures = true) {
    fs::create_directories(folder_ / "programs");
    std::ofstream(folder_ / "programs" / kUninstallerName) << "x";
    platform_.shell.programPath = Utf8FromPath(folder_ / "programs" / "memotray.exe");
    platform_.shell.userFolders[Folder::AppData] = Utf8FromPath(folder_ / "appdata");
    platform_.shell.userFolders[Folder::Pictures] = Utf8FromPath(folder_ / "pictures");
    fs::create_directories(folder_ / "appdata");
    if (pictures) fs::create_directories(folder_ / "pictures");
  }
  fs::path OwnSettings() const { return folder_ / "appdata" / "MEMOTRAY" / "memotray.ini"; }
  // Keeps the settings with this base name and quits.
  void KeepAndQuit(const std::string& base) {
    start_->BaseName.UserSetText(base);
    if (!start_->State.keepSettings) start_->KeepSettingsBox.UserClick();
    start_->Quit.UserClick();
  }
};

TEST_F(StartPlaceTest, ThePortableProgramKeepsItsSettingsInTheFolderItStartsIn) {
  platform_.shell.userFolders[Folder::AppData] = Utf8FromPath(folder_ / "appdata");
  Restart();
  EXPECT_EQ(start_->SettingsPath, Utf8FromPath(folder_ / "memotray.ini"));
  EXPECT_EQ(start_->State.folder, Dir());
  KeepAndQuit("portable");
  EXPECT_TRUE(fs::exists(folder_ / "memotray.ini"));
  EXPECT_FALSE(fs::exists(folder_ / "appdata" / "MEMOTRAY"));
}

TEST_F(StartPlaceTest, TheInstalledProgramKeepsThemInTheUsersOwnFolderWhereverItStarts) {
  Install();
  Restart();
  EXPECT_EQ(start_->SettingsPath, Utf8FromPath(OwnSettings()));
  EXPECT_EQ(start_->State.folder, Utf8FromPath(folder_ / "pictures"));
  KeepAndQuit("installed");
  EXPECT_TRUE(fs::exists(OwnSettings()));  // its folder made at the first save
  EXPECT_FALSE(fs::exists(folder_ / "memotray.ini"));
  // Started elsewhere (the Start menu starts it in its own folder), it finds them again.
  fs::current_path(folder_ / "programs");
  Restart();
  EXPECT_EQ(start_->BaseName.Text(), "installed");
  EXPECT_FALSE(fs::exists(folder_ / "programs" / "memotray.ini"));
}

TEST_F(StartPlaceTest, WithoutTheUsersPicturesTheInstalledProgramSavesWhereItStarts) {
  Install(/*pictures=*/false);
  Restart();
  EXPECT_EQ(start_->State.folder, Dir());
  platform_.shell.userFolders.clear();  // no application data either: the portable rule
  Restart();
  EXPECT_EQ(start_->SettingsPath, Utf8FromPath(folder_ / "memotray.ini"));
}

}  // namespace
