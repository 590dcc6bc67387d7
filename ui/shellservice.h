#pragma once
// The services of the system's shell a program that lives beside others uses: its icon in the
// notification area, a pop-up menu for that icon, and global hotkeys. On Win32 these are the
// real calls; the headless platform records them and lets a test act as the shell.
#include <string>

#include "ui/windowsystem.h"

class TPopupMenu;

// The message that brings the icon's mouse input to its window: the mouse message in LParam.
constexpr unsigned kTrayIconMessage = 0x8000 + 20;  // WM_APP + 20
// The mouse and hotkey messages, with the system's numbers.
constexpr unsigned WM_LBUTTONUP_ = 0x0202;
constexpr unsigned WM_RBUTTONUP_ = 0x0205;
constexpr unsigned WM_HOTKEY_ = 0x0312;

class TShellService {
 public:
  virtual ~TShellService() = default;
  // Puts the program's icon of `window` into the notification area with `tip`, or changes the
  // tip of the icon there. False when the shell refuses it (no notification area).
  virtual bool ShowTrayIcon(THandle window, const std::string& tip) = 0;
  virtual void RemoveTrayIcon(THandle window) = 0;
  // The message the shell sends every top-level window when it makes the notification area
  // anew (Explorer restarted): icons shown before must be put in again.
  virtual unsigned TaskbarCreatedMessage() = 0;
  // Shows `menu` at the mouse for the icon of `window` and runs the item chosen, if any.
  virtual void PopupAtCursor(TPopupMenu& menu, THandle window) = 0;
  // WM_HOTKEY with `id` reaches `window` when the keys are pressed, whichever program has the
  // focus. False when another program holds the keys. With kNoRepeat among the modifiers the
  // keys held down raise one message, not one per auto-repeat (the system's MOD_NOREPEAT).
  static constexpr unsigned kNoRepeat = 0x4000;
  virtual bool RegisterHotKey(THandle window, int id, unsigned modifiers, unsigned key) = 0;
  virtual void UnregisterHotKey(THandle window, int id) = 0;
  // The present user's entry that starts a program at sign-in (the Run key, no administrator
  // needed), by the program's name: the command it holds, empty when there is none.
  virtual std::string SignInCommand(const std::string& name) = 0;
  // Writes the entry; an empty command removes it. False when the system refuses.
  virtual bool SetSignInCommand(const std::string& name, const std::string& command) = 0;
  // The full path of this program's executable.
  virtual std::string ProgramPath() = 0;
  // The present user's own folders, as the system names them; empty when it names none.
  enum class TUserFolder {
    AppData,   // the application data that roams with the user (settings)
    Pictures,  // the user's pictures
  };
  virtual std::string UserFolder(TUserFolder which) = 0;
};
