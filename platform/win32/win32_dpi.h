#pragma once
// The display scale. The forms are designed in pixels at 96 dots per inch; every position,
// size and font is scaled by the window's DPI / 96 here, in the platform, once.
#include "platform/win32/win32_windows.h"

// The DPI of the monitor a window is on (the system's for no window, or on systems that have
// no DPI per window).
UINT DpiOf(HWND window);
// A design length at `dpi`.
inline int ScaleForDpi(int length, UINT dpi) { return MulDiv(length, static_cast<int>(dpi), 96); }
// The outer rectangle for a client rectangle, with the frame and menu bar as they are at `dpi`.
void AdjustWindowRectForDpi(RECT* rect, DWORD style, bool menu, DWORD exStyle, UINT dpi);
