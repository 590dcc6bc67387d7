#pragma once
// The system's headers in the order they need, without the macros that would rename members of
// the program's own classes (MessageBox, SendMessage, DefWindowProc) to their W forms.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>
// clang-format on
#undef MessageBox
#undef SendMessage
#undef DefWindowProc
