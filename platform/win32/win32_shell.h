#pragma once
// The shell's services on Win32: the program's icon in the notification area through
// Shell_NotifyIconW, its pop-up menu, and hotkeys through RegisterHotKey.
#include "platform/win32/win32_windows.h"
#include "ui/shellservice.h"

class TWin32Shell : public TShellService {
 public:
  TWin32Shell() = default;
  ~TWin32Shell() override;
  TWin32Shell(const TWin32Shell&) = delete;
  TWin32Shell& operator=(const TWin32Shell&) = delete;

  bool ShowTrayIcon(THandle window, const std::string& tip) override;
  void RemoveTrayIcon(THandle window) override;
  unsigned TaskbarCreatedMessage() override;
  void PopupAtCursor(TPopupMenu& menu, THandle window) override;
  bool RegisterHotKey(THandle window, int id, unsigned modifiers, unsigned key) override;
  void UnregisterHotKey(THandle window, int id) override;
  std::string SignInCommand(const std::string& name) override;
  bool SetSignInCommand(const std::string& name, const std::string& command) override;
  std::string ProgramPath() override;
  std::string UserFolder(TUserFolder which) override;

 private:
  HICON SmallIcon();
  HICON icon_ = nullptr;
};
