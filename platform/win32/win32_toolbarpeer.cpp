#include "platform/win32/win32_toolbarpeer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_text.h"

namespace {

constexpr DWORD kFloatStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kFloatExStyle = WS_EX_TOOLWINDOW;

POINT CursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

bool Inside(HWND window, POINT screen) {
  RECT r{};
  return window && IsWindowVisible(window) && GetWindowRect(window, &r) && PtInRect(&r, screen);
}

class ToolBarPeer : public TWin32Peer {
 public:
  ToolBarPeer(TToolBar& bar, HWND h) : TWin32Peer(bar, h), bar_(bar), dockSite_(GetParent(h)) {}
  ~ToolBarPeer() override {
    if (!frame_.window) return;
    SetWindowTarget(frame_.window, nullptr);
    DestroyWindow(frame_.window);  // the bar's window, a child of it while floating, goes too
  }
  HWND Floating() const { return bar_.Floating() ? frame_.window : nullptr; }

  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override {
    switch (msg) {
      case WM_ERASEBKGND:
        handled = true;
        return EraseBackground(Handle(), wp, bar_.Color());
      case WM_LBUTTONDOWN:
        handled = true;
        SetCapture(Handle());
        pressed_ = true;
        dragging_ = false;
        pressAt_ = CursorPosition();
        grab_ = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        return 0;
      case WM_MOUSEMOVE:
        if (pressed_ && !dragging_) {
          const POINT p = CursorPosition();
          dragging_ = std::abs(p.x - pressAt_.x) > GetSystemMetrics(SM_CXDRAG) ||
                      std::abs(p.y - pressAt_.y) > GetSystemMetrics(SM_CYDRAG);
          if (dragging_) SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_SIZEALL)));
        }
        return 0;
      case WM_LBUTTONUP:
        handled = true;
        if (!pressed_) return 0;
        pressed_ = false;
        ReleaseCapture();
        if (dragging_)
          LetGo(CursorPosition());
        else
          bar_.UserClick();
        return 0;
      case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
      default:
        return 0;
    }
  }

 protected:
  void Apply(TProp what) override {
    TWin32Peer::Apply(what);
    if (what == TProp::Dock) Redock();
    if (!Floating()) return;
    if (what == TProp::Bounds) FitFrame();
    if (what == TProp::Visible) ShowWindow(frame_.window, bar_.Visible() ? SW_SHOWNA : SW_HIDE);
    if (what == TProp::Caption) SetWindowTextW(frame_.window, Widen(bar_.Caption()).c_str());
  }

 private:
  // The floating window: its close box hides the bar; moved by its title bar and let go over
  // the cool bar, it docks the bar.
  struct Frame : TWindowTarget {
    ToolBarPeer* peer = nullptr;
    HWND window = nullptr;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM, bool& handled) override {
      if (msg == WM_CLOSE) {
        handled = true;
        peer->bar_.UserCloseFloating();
      } else if (msg == WM_EXITSIZEMOVE) {
        peer->FrameMoved();
      } else if (msg == WM_ERASEBKGND) {
        handled = true;
        return EraseBackground(window, wp, clBtnFace);
      }
      return 0;
    }
  };

  // A drag ended at `screen`: over the cool bar it docks, elsewhere the bar floats there with
  // the point where it was taken under the pointer.
  void LetGo(POINT screen) {
    if (Inside(dockSite_, screen)) {
      POINT site = screen;
      ScreenToClient(dockSite_, &site);
      bar_.UserDropOnSite(site.x, site.y);
      return;
    }
    // A docked bar shrinks to its buttons as it leaves: it is held no further in than that.
    const int grabX =
        bar_.Floating() ? grab_.x : std::min<int>(grab_.x, Scale(bar_.NaturalWidth()) / 2);
    bar_.UserDragTo(screen.x - grabX, screen.y - grab_.y);
  }

  void FrameMoved() {
    const POINT cursor = CursorPosition();
    if (Inside(dockSite_, cursor)) {
      LetGo(cursor);
      return;
    }
    POINT client{0, 0};
    ClientToScreen(frame_.window, &client);
    bar_.UserDragTo(client.x, client.y);
  }

  void MakeFrame() {
    frame_.peer = this;
    frame_.window = CreateWindowExW(kFloatExStyle, OwnWindowClass(), Widen(bar_.Caption()).c_str(),
                                    kFloatStyle, 0, 0, 10, 10, GetAncestor(dockSite_, GA_ROOT),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowTarget(frame_.window, &frame_);
  }

  // The frame's client area is the bar, at the bar's floating place.
  void FitFrame() {
    RECT r{0, 0, Scale(bar_.Width()), Scale(bar_.Height())};
    AdjustWindowRectForDpi(&r, kFloatStyle, false, kFloatExStyle, Dpi());
    SetWindowPos(frame_.window, nullptr, bar_.FloatLeft() + r.left, bar_.FloatTop() + r.top,
                 r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Redock() {
    if (bar_.Floating()) {
      if (!frame_.window) MakeFrame();
      SetParent(Handle(), frame_.window);
      MoveWindow(Handle(), 0, 0, Scale(bar_.Width()), Scale(bar_.Height()), TRUE);
      FitFrame();
      ShowWindow(frame_.window, bar_.Visible() ? SW_SHOWNA : SW_HIDE);
      return;
    }
    SetParent(Handle(), dockSite_);
    MoveWindow(Handle(), Scale(bar_.Left()), Scale(bar_.Top()), Scale(bar_.Width()),
               Scale(bar_.Height()), TRUE);
    if (frame_.window) ShowWindow(frame_.window, SW_HIDE);
  }

  TToolBar& bar_;
  HWND dockSite_;
  Frame frame_;
  bool pressed_ = false, dragging_ = false;
  POINT pressAt_{}, grab_{};
};

}  // namespace

std::unique_ptr<TWin32Peer> CreateToolBarPeer(TToolBar& bar, HWND handle) {
  return std::make_unique<ToolBarPeer>(bar, handle);
}

HWND FloatingWindowOf(const TToolBar& bar) {
  auto* peer = dynamic_cast<ToolBarPeer*>(bar.Peer());
  return peer ? peer->Floating() : nullptr;
}
