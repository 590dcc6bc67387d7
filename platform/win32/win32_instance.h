#pragma once
// One copy of the program at a time. The first copy holds a named mutex; a later start finds
// the first copy's main window, asks it (with a registered message) to come forward, and ends.
#include "platform/win32/win32_windows.h"

// True when another copy is running; it has then been asked to bring its main window forward.
bool HandOverToRunningCopy(const wchar_t* mainClass, const wchar_t* mainCaption);
// The message a later start posts to the running copy's main window.
UINT AnotherStartMessage();
