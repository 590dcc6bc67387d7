#pragma once
// Peers of the standard controls, and the factory that picks the peer for a control.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/win32/win32_peer.h"

// Creates the window of `control` inside `parent` and its peer, chosen by the control's kind.
// A kind without a native control here (a form inside a form) is refused with logic_error.
std::unique_ptr<TWin32Peer> CreateChildPeer(TControl& control, HWND parent);

// The control as the class its kind promises; logic_error when it is not.
template <class T>
T& ControlAs(TControl& control) {
  if (auto* typed = dynamic_cast<T*>(&control)) return *typed;
  throw std::logic_error(std::string("wrong class for its kind: ") + control.ClassName());
}

// The child window id of a control, taken from its name: what another program (winprobe.exe of
// the end-to-end tests) finds a control by, whatever its place (GetDlgCtrlID).
WORD ControlIdOfName(std::string_view name);

// A child window of a standard class, visible or not as the model says, brought to the top of
// its siblings: a control made later lies over one made earlier. Its id is its name's.
HWND CreateChildWindow(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                       const TControl& control);
