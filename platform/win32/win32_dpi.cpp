#include "platform/win32/win32_dpi.h"

namespace {

// Functions of newer systems, looked up so that the program still starts on older ones.
template <class F>
F UserFunction(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

UINT ScreenDpi() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

}  // namespace

UINT DpiOf(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = UserFunction<ForWindow>("GetDpiForWindow");
  if (window && forWindow) {
    const UINT dpi = forWindow(window);
    if (dpi) return dpi;
  }
  static const UINT screen = ScreenDpi();
  return screen;
}

void AdjustWindowRectForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, UINT dpi) {
  using ForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto forDpi = UserFunction<ForDpi>("AdjustWindowRectExForDpi");
  if (forDpi && forDpi(rect, style, menu, exStyle, dpi)) return;
  AdjustWindowRectEx(rect, style, menu, exStyle);
}
