#include "platform/win32/win32_windowsystem.h"

#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_windows.h"

namespace {
HWND Hwnd(THandle window) { return reinterpret_cast<HWND>(window); }
THandle Handle(HWND window) { return reinterpret_cast<THandle>(window); }
}  // namespace

// A hidden tool window whose every message goes to a component's method.
class TWin32WindowSystem::UtilityWindow : public TWindowTarget {
 public:
  explicit UtilityWindow(TWndMethod method)
      : method_(std::move(method)),
        hwnd_(CreateWindowExW(WS_EX_TOOLWINDOW, OwnWindowClass(), L"", WS_POPUP, 0, 0, 0, 0,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    if (hwnd_) SetWindowTarget(hwnd_, this);
  }
  ~UtilityWindow() {
    if (!hwnd_) return;
    SetWindowTarget(hwnd_, nullptr);
    DestroyWindow(hwnd_);
  }
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;
  HWND Hwnd() const { return hwnd_; }

  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override {
    TMessage message{msg, wp, lp, 0};
    method_(message);
    handled = true;
    return message.Result;
  }

 private:
  TWndMethod method_;
  HWND hwnd_;
};

TWin32WindowSystem::TWin32WindowSystem() = default;
TWin32WindowSystem::~TWin32WindowSystem() = default;

THandle TWin32WindowSystem::AllocateHWnd(TWndMethod method) {
  auto window = std::make_unique<UtilityWindow>(std::move(method));
  if (!window->Hwnd()) return 0;
  const THandle handle = Handle(window->Hwnd());
  windows_[handle] = std::move(window);
  return handle;
}

void TWin32WindowSystem::DeallocateHWnd(THandle window) { windows_.erase(window); }

THandle TWin32WindowSystem::SetClipboardViewer(THandle window) {
  return Handle(::SetClipboardViewer(Hwnd(window)));
}

void TWin32WindowSystem::ChangeClipboardChain(THandle window, THandle next) {
  ::ChangeClipboardChain(Hwnd(window), Hwnd(next));
}

std::intptr_t TWin32WindowSystem::SendMessage(THandle window, unsigned msg, std::uintptr_t wp,
                                              std::intptr_t lp) {
  return SendMessageW(Hwnd(window), msg, wp, lp);
}

std::intptr_t TWin32WindowSystem::DefWindowProc(THandle window, unsigned msg, std::uintptr_t wp,
                                                std::intptr_t lp) {
  return DefWindowProcW(Hwnd(window), msg, wp, lp);
}

void TWin32WindowSystem::SetTimer(THandle window, unsigned id, unsigned milliseconds) {
  ::SetTimer(Hwnd(window), id, milliseconds, nullptr);
}

void TWin32WindowSystem::KillTimer(THandle window, unsigned id) { ::KillTimer(Hwnd(window), id); }
