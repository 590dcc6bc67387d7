#pragma once
// The few window-system calls the clipboard change detector is written against: a hidden
// utility window whose messages reach a method of the component, the clipboard viewer chain,
// sending a message, the default window procedure and a timer. On Win32 these are the real
// calls; the headless platform simulates a chain of several viewers.
#include <cstdint>
#include <functional>

using THandle = std::uintptr_t;  // a window; 0 is none

// A message as the window method receives it; Result starts at 0.
struct TMessage {
  unsigned Msg = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};
using TWndMethod = std::function<void(TMessage& message)>;

// The messages of the clipboard viewer chain, and the timer's, with the system's numbers.
constexpr unsigned WM_DRAWCLIPBOARD_ = 0x0308;
constexpr unsigned WM_CHANGECBCHAIN_ = 0x030D;
constexpr unsigned WM_TIMER_ = 0x0113;

class TWindowSystem {
 public:
  virtual ~TWindowSystem() = default;
  // A hidden top-level tool window, never shown, whose every message goes to `method`, behind
  // the window procedure's exception barrier. 0 when the system refuses one.
  virtual THandle AllocateHWnd(TWndMethod method) = 0;
  virtual void DeallocateHWnd(THandle window) = 0;
  // Joins `window` to the clipboard viewer chain; returns the next viewer (0 for none). The
  // system sends WM_DRAWCLIPBOARD to the window during the call.
  virtual THandle SetClipboardViewer(THandle window) = 0;
  // Takes `window` out of the chain, naming the viewer that followed it.
  virtual void ChangeClipboardChain(THandle window, THandle next) = 0;
  virtual std::intptr_t SendMessage(THandle window, unsigned msg, std::uintptr_t wp,
                                    std::intptr_t lp) = 0;
  virtual std::intptr_t DefWindowProc(THandle window, unsigned msg, std::uintptr_t wp,
                                      std::intptr_t lp) = 0;
  // A timer that sends WM_TIMER with `id` to `window` every `milliseconds`.
  virtual void SetTimer(THandle window, unsigned id, unsigned milliseconds) = 0;
  virtual void KillTimer(THandle window, unsigned id) = 0;
};
