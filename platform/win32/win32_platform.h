#pragma once
// The Win32 platform: real windows, the message loop and its modal loops, message boxes, the
// clipboard and the drives.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/win32/win32_clipboard.h"
#include "platform/win32/win32_filesystem.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_windowsystem.h"
#include "ui/platform.h"
#include "ui/posted.h"

struct tagMSG;

// Tab, Shift+Tab, Alt with a letter, and Up and Down beside an up-down, done for the forms before
// the message is dispatched; true when the message was used up. Every message loop of the program
// calls it.
bool TranslateKeyboard(const tagMSG& msg);

class TWin32Platform : public TPlatform {
 public:
  TWin32Platform();
  void CreatePeers(TForm& form) override;
  void ShowForm(TForm& form) override;
  void HideForm(TForm& form) override;
  void PaintNow(TForm& form) override;
  void ShowModal(TForm& form) override;
  void Run() override;
  void Terminate() override;
  void Post(std::function<void()> call) override { posted_.Post(std::move(call)); }
  void RunPosted() override { posted_.RunPosted(); }
  int MessageBox(const std::string& text, const std::string& caption,
                 TMessageButtons buttons) override;
  void ShowErrorBox(const std::string& message, const std::string& title) override;
  std::vector<std::string> Drives() override;
  std::vector<TFolderEntry> ListFolder(const std::string& path) override;
  std::unique_ptr<TFolderWatch> WatchFolder(const std::string& path) override;
  char PathDelimiter() const override { return '\\'; }
  TFileSystem& FileSystem() override { return files_; }
  std::chrono::steady_clock::time_point Now() override { return std::chrono::steady_clock::now(); }
  TLocalTime LocalTime() override;
  TClipboardService& ClipboardService() override { return clipboard_; }
  TWindowSystem& WindowSystem() override { return windows_; }
  TShellService& Shell() override { return shell_; }
  int TextHeight(const TFont& font) override;
  std::string ToAnsi(const std::string& utf8) override;
  std::string FromAnsi(const std::string& ansi) override;
  std::optional<std::string> ToAnsiExactly(const std::string& utf8) override;
  bool ShiftHeld() override;
  void BlockSessionEnd(TForm& form, const std::string& reason) override;
  void ShowInFileManager(const std::string& folder, const std::string& file) override;

 private:
  TWin32Clipboard clipboard_;
  TWin32WindowSystem windows_;
  TWin32Shell shell_;
  TWin32FileSystem files_;
  // Posted calls run when the hidden window gets the message each posting sends it: from the
  // main loop and from every modal one.
  TPostedCalls posted_;
  std::uintptr_t postedWindow_ = 0;
};
