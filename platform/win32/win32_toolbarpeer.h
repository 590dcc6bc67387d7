#pragma once
// The tool bar's window: docked, a child of its cool bar; floating, the only child of a small
// tool window of its own. A drag on the bar's free area takes it out of the cool bar or moves
// it; let go over the cool bar, it docks again. So does its floating window moved by its title
// bar onto the cool bar.
#include <memory>

#include "platform/win32/win32_peer.h"
#include "ui/comctrls.h"

std::unique_ptr<TWin32Peer> CreateToolBarPeer(TToolBar& bar, HWND handle);
// The floating window of a tool bar shown by a Win32 peer; null while the bar is docked.
HWND FloatingWindowOf(const TToolBar& bar);
