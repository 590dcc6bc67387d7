#pragma once
// Where the program keeps its settings file and where it saves before any settings say. The
// portable program (unpacked from a zip) keeps both in the folder it is started in. The
// installed one, told apart by the uninstaller its installer puts beside it, keeps its settings
// in the present user's application data (MEMOTRAY\memotray.ini) whichever way it is started
// (the Start menu, at sign-in, Explorer), and saves first into the user's pictures: the folder
// it is started in is then the program's own or one the system chose, not the person's.
#include <string>

#include "ui/platform.h"

inline constexpr const char* kSettingsFileName = "memotray.ini";
inline constexpr const char* kUninstallerName = "uninstall.exe";
inline constexpr const char* kSettingsFolderName = "MEMOTRAY";

struct TStartPlace {
  std::string settingsFile;  // the settings file's full path
  std::string firstFolder;   // where copies go until the settings name a folder
};

TStartPlace StartPlaceOf(TPlatform& platform);
