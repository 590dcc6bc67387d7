#include "platform/win32/win32_formpeer.h"

#include <functional>
#include <map>
#include <vector>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_text.h"
#include "ui/application.h"

namespace {

std::map<UINT, TMenuItem*>& MenuIds() {
  static std::map<UINT, TMenuItem*> ids;
  return ids;
}

DWORD StyleOf(const TForm& form) {
  const bool closeOnly = form.BorderIcons == TBorderIcons::biCloseOnly;
  switch (form.BorderStyle) {
    case TBorderStyle::bsSingle:
      return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (closeOnly ? 0 : WS_MINIMIZEBOX);
    case TBorderStyle::bsDialog:
      return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    default:
      return closeOnly ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
                       : WS_OVERLAPPEDWINDOW;
  }
}

DWORD ExStyleOf(const TForm& form) {
  return form.FormStyle == TFormStyle::fsStayOnTop ? WS_EX_TOPMOST : 0;
}

void ForEachControl(TControl& root, const std::function<void(TControl&)>& f) {
  for (TControl* c : root.Controls()) {
    f(*c);
    ForEachControl(*c, f);
  }
}

}  // namespace

UINT MenuIdOf(TMenuItem& item) {
  for (const auto& [id, known] : MenuIds())
    if (known == &item) return id;
  const UINT id = 1000 + static_cast<UINT>(MenuIds().size());
  MenuIds()[id] = &item;
  return id;
}

TMenuItem* MenuItemOfId(UINT id) {
  const auto it = MenuIds().find(id);
  return it == MenuIds().end() ? nullptr : it->second;
}

HMENU BuildPopup(TMenuItem& parent) {
  HMENU menu = CreatePopupMenu();
  for (TMenuItem* item : parent.Items()) {
    if (!item->Visible()) continue;
    UINT flags = MF_STRING | (item->Checked() ? MF_CHECKED : 0) | (item->Enabled() ? 0 : MF_GRAYED);
    UINT_PTR id = MenuIdOf(*item);
    if (!item->Items().empty()) {
      flags |= MF_POPUP;
      id = reinterpret_cast<UINT_PTR>(BuildPopup(*item));
    }
    AppendMenuW(menu, flags, id, Widen(item->Caption()).c_str());
  }
  return menu;
}

TFormPeer::TFormPeer(TForm& form, HWND handle) : TWin32Peer(form, handle), form_(form) {}

namespace {

// The tooltips of every form, to which the message loop relays the mouse.
std::vector<HWND>& Tooltips() {
  static std::vector<HWND> tooltips;
  return tooltips;
}

}  // namespace

// Each tooltip takes the mouse messages of its own tools and ignores the others.
void RelayMouseToTooltips(const MSG& msg) {
  if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST) return;
  for (HWND tooltip : Tooltips())
    SendMessageW(tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

TFormPeer::~TFormPeer() {
  std::erase(Tooltips(), tooltip_);
  if (form_.Menu) form_.Menu->Items.OnChanged = nullptr;
  DestroyWindow(Handle());
  if (menu_) DestroyMenu(menu_);
}

std::unique_ptr<TFormPeer> TFormPeer::Create(TForm& form) {
  HWND h = CreateWindowExW(ExStyleOf(form), OwnWindowClass(), Widen(form.Caption()).c_str(),
                           StyleOf(form), CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  auto peer = std::make_unique<TFormPeer>(form, h);
  peer->BuildMenu();
  peer->PlaceWindow();
  return peer;
}

// The client area the design asks for, at the window's DPI. A form designed by its outer size
// has the client area that the frame at 96 DPI leaves of it.
SIZE TFormPeer::DesignedClient() const {
  if (form_.ClientWidth > 0 || form_.ClientHeight > 0)
    return SIZE{Scale(form_.ClientWidth), Scale(form_.ClientHeight)};
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectForDpi(&frame, StyleOf(form_), false, ExStyleOf(form_), 96);
  return SIZE{Scale(form_.Width() - (frame.right - frame.left)),
              Scale(form_.Height() - (frame.bottom - frame.top))};
}

// The outer rectangle that gives the designed client area, centred on the screen or at the
// designed place. The menu bar may wrap onto more lines than one (a larger font at a higher
// DPI): the outer size follows the client area the window really has.
void TFormPeer::PlaceWindow(const POINT* at) {
  const SIZE client = DesignedClient();
  RECT r{0, 0, client.cx, client.cy};
  AdjustWindowRectForDpi(&r, StyleOf(form_), menu_ != nullptr, ExStyleOf(form_), Dpi());
  int w = r.right - r.left, h = r.bottom - r.top;
  int x = Scale(form_.Left()), y = Scale(form_.Top());
  for (int pass = 0; pass < 3; ++pass) {
    if (at) {
      x = at->x, y = at->y;
    } else if (form_.Position == TPosition::poScreenCenter) {
      x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
      y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    }
    SetWindowPos(Handle(), nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT real{};
    GetClientRect(Handle(), &real);
    if (real.right == client.cx && real.bottom == client.cy) break;
    w += client.cx - real.right;
    h += client.cy - real.bottom;
  }
}

// Moved to a monitor of another scale: the window takes the size the system suggests, then
// every control its place, size and font at the new DPI.
void TFormPeer::ChangeDpi(const RECT& suggested) {
  ForEachControl(form_, [](TControl& c) {
    if (auto* peer = dynamic_cast<TWin32Peer*>(c.Peer())) peer->ApplyAll();
  });
  const POINT at{suggested.left, suggested.top};
  PlaceWindow(&at);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TFormPeer::BuildMenu() {
  if (!form_.Menu) return;
  HMENU bar = CreateMenu();
  for (TMenuItem* item : form_.Menu->Items.Items()) {
    if (!item->Visible()) continue;
    AppendMenuW(bar, MF_POPUP | (item->Enabled() ? 0 : MF_GRAYED),
                reinterpret_cast<UINT_PTR>(BuildPopup(*item)), Widen(item->Caption()).c_str());
  }
  SetMenu(Handle(), bar);
  if (menu_) DestroyMenu(menu_);
  menu_ = bar;
  DrawMenuBar(Handle());
  // Any change of an item rebuilds the bar: the menus are small.
  form_.Menu->Items.OnChanged = [this](TMenuItem&) { BuildMenu(); };
}

void TFormPeer::AddTooltips() {
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
  if (tooltip_) Tooltips().push_back(tooltip_);
  hints_.clear();
  hints_.reserve(64);
  ForEachControl(form_, [&](TControl& c) {
    if (!c.ShowHint() || c.Hint().empty() || !HandleOf(c) || hints_.size() == hints_.capacity())
      return;
    hints_.push_back(Widen(c.Hint()));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // Not TTF_SUBCLASS: a tooltip that subclasses a control looks itself up (a window property,
    // a call to the window server under Wine) for every message the control gets, which made
    // filling the file list with thousands of names take 40 times as long. The message loop
    // relays the mouse instead (RelayMouseToTooltips).
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(HandleOf(c));
    tool.lpszText = hints_.back().data();
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  });
}

void TFormPeer::Changed(TProp what) {
  if (what == TProp::Caption) SetWindowTextW(Handle(), Widen(form_.Caption()).c_str());
  if (what == TProp::Color) InvalidateRect(Handle(), nullptr, TRUE);
  if (what == TProp::Bounds) PlaceWindow();
}

HBRUSH TFormPeer::OnCtlColor(HDC) { return nullptr; }

void RunPopup(TPopupMenu& popup, HWND owner, int x, int y, UINT flags) {
  HMENU menu = BuildPopup(popup.Items);
  const UINT id =
      static_cast<UINT>(TrackPopupMenu(menu, flags | TPM_RETURNCMD, x, y, 0, owner, nullptr));
  DestroyMenu(menu);
  if (TMenuItem* item = MenuItemOfId(id)) item->UserClick();
}

void TFormPeer::PopupAt(TPopupMenu& popup, int x, int y) {
  RunPopup(popup, Handle(), x, y, TPM_RIGHTBUTTON);
}

LRESULT TFormPeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  if (msg == AnotherStartMessage()) {
    handled = true;
    Application().AnotherStart();
    SetForegroundWindow(Handle());
    return 0;
  }
  switch (msg) {
    case WM_DPICHANGED:
      handled = true;
      ChangeDpi(*reinterpret_cast<const RECT*>(lp));
      return 0;
    case WM_ERASEBKGND:
      handled = true;
      return EraseBackground(Handle(), wp, form_.Color());
    case WM_CLOSE:
      handled = true;
      form_.UserCloseBox();
      return 0;
    // The session may end: the program agrees (what waits is written when it does end, and
    // the wait is said by the reason it gives meanwhile). It ends: what waits is written now,
    // before the process is ended.
    case WM_QUERYENDSESSION:
      handled = true;
      return TRUE;
    case WM_ENDSESSION:
      handled = true;
      if (wp) form_.SystemEndsSession();
      return 0;
    case WM_SIZE:
      if (wp == SIZE_MINIMIZED) form_.UserMinimize();
      return 0;
    case WM_COMMAND:
      if (lp == 0 && HIWORD(wp) == 0) {
        handled = true;
        if (TMenuItem* item = MenuItemOfId(LOWORD(wp))) item->UserClick();
      }
      return 0;
    case WM_CONTEXTMENU: {
      TWin32Peer* peer = PeerOfWindow(reinterpret_cast<HWND>(wp));
      if (peer && peer->Control().PopupMenu()) {
        handled = true;
        PopupAt(*peer->Control().PopupMenu(), GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
      }
      return 0;
    }
    default:
      return 0;
  }
}
