#include "platform/win32/win32_instance.h"

UINT AnotherStartMessage() {
  static const UINT message = RegisterWindowMessageW(L"MEMOTRAY.AnotherStart");
  return message;
}

// The mutex stays held until the process ends, which releases it whatever way it ends. A copy
// that has just started may not have its window yet: it is looked for a few seconds.
bool HandOverToRunningCopy(const wchar_t* mainClass, const wchar_t* mainCaption) {
  CreateMutexW(nullptr, FALSE, L"Local\\MEMOTRAY.Running");
  if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
  for (int tries = 0; tries < 50; ++tries) {
    if (HWND running = FindWindowW(mainClass, mainCaption)) {
      AllowSetForegroundWindow(ASFW_ANY);
      PostMessageW(running, AnotherStartMessage(), 0, 0);
      return true;
    }
    Sleep(100);
  }
  return true;
}
