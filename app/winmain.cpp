// The process: the application on the Win32 platform, its seven windows, the message loop.
#include <exception>
#include <string>

#include "app/forms_create.h"
#include "app/start.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "ui/application.h"
// COM and the shell after the program's own headers, which tame the system's macros.
#include <ole2.h>
#include <shellapi.h>

namespace {

// The folder of this program's executable.
std::wstring ProgramFolder(TPlatform& platform) {
  std::wstring path = Widen(platform.Shell().ProgramPath());
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A start at sign-in ("/signin FOLDER", as the option writes it) runs in the folder of the
// settings the person used when turning the option on: the settings file is the one of the
// folder the program starts in. When that folder is gone (removed, a drive not attached) it
// runs in its own folder, not in the one the system starts programs in (where it would save
// unseen).
bool TakeSignInStart(TPlatform& platform) {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return false;
  const bool signIn = count >= 2 && std::wstring(arguments[1]) == L"/signin";
  if (signIn && (count < 3 || !SetCurrentDirectoryW(arguments[2])))
    SetCurrentDirectoryW(ProgramFolder(platform).c_str());
  LocalFree(arguments);
  return signIn;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Two copies would save every copy twice into the same numbers.
  if (HandOverToRunningCopy(OwnWindowClass(), Widen(TStart::kCaption).c_str())) return 0;
  // COM on the window's thread, single-threaded: the objects handed to screen readers out of
  // the process (LresultFromObject) need it.
  struct TOle {
    TOle() { OleInitialize(nullptr); }
    ~TOle() { OleUninitialize(); }
  } ole;
  TWin32Platform platform;
  TApplication application(platform);
  application.StartedAtSignIn = TakeSignInStart(platform);
  SetApplication(&application);
  // An exception that escapes start-up is shown in the standard error box; the process then
  // ends normally.
  try {
    CreateMemotrayForms(application);
    application.Run();
  } catch (const std::exception& e) {
    application.ShowException(e);
  }
  return 0;
}
