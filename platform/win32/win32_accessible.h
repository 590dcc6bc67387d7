#pragma once
// A control's name for screen readers where its window text does not give one (an edit, a list,
// an up-down, a picture): the window answers WM_GETOBJECT for its client area with the system's
// own accessible object of it, whose name is the one given. Everything else a screen reader asks
// (role, state, value, position) stays the system's answer.
#include <string>

#include "platform/win32/win32_windows.h"

void NameForScreenReaders(HWND window, const std::string& name);
