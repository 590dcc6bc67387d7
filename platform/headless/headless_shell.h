#pragma once
// The shell of the tests: the icons put into the notification area and the hotkeys registered,
// recorded; hotkeys a test says another program holds are refused; a pop-up menu runs the item
// a test chose for it.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/shellservice.h"

class THeadlessShell : public TShellService {
 public:
  bool ShowTrayIcon(THandle window, const std::string& tip) override;
  void RemoveTrayIcon(THandle window) override { icons.erase(window); }
  unsigned TaskbarCreatedMessage() override { return kTaskbarCreated; }
  void PopupAtCursor(TPopupMenu& menu, THandle window) override;
  bool RegisterHotKey(THandle window, int id, unsigned modifiers, unsigned key) override;
  void UnregisterHotKey(THandle window, int id) override;
  std::string SignInCommand(const std::string& name) override {
    const auto found = signIn.find(name);
    return found == signIn.end() ? std::string() : found->second;
  }
  bool SetSignInCommand(const std::string& name, const std::string& command) override {
    if (signInRefused) return false;
    if (command.empty())
      signIn.erase(name);
    else
      signIn[name] = command;
    return true;
  }
  std::string ProgramPath() override { return programPath; }
  std::string UserFolder(TUserFolder which) override {
    const auto found = userFolders.find(which);
    return found == userFolders.end() ? std::string() : found->second;
  }

  static constexpr unsigned kTaskbarCreated = 0xC123;
  bool noNotificationArea = false;  // the shell refuses icons
  // The icons shown: the tip of each window's icon.
  std::map<THandle, std::string> icons;
  // The hotkeys registered, each as (modifiers, key), by window; the windows whose keys raise
  // nothing on auto-repeat (kNoRepeat).
  std::map<THandle, std::pair<unsigned, unsigned>> hotKeys;
  std::set<THandle> noRepeat;
  std::set<std::pair<unsigned, unsigned>> heldByOthers;  // refused to this program
  // The names of the pop-up menus shown; the caption of the item each chooses, in order (none
  // left: the menu is closed without a choice).
  std::vector<std::string> popups;
  std::vector<std::string> popupChoices;
  // The sign-in entries by name, as the Run key would hold them; the program's own path.
  std::map<std::string, std::string> signIn;
  bool signInRefused = false;  // the system refuses to write an entry
  std::string programPath = "C:\\Program Files\\MEMOTRAY\\memotray.exe";
  std::map<TUserFolder, std::string> userFolders;  // none named unless a test names them
};
