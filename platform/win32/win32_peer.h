#pragma once
// The peers of the Win32 platform: every control shown by a real window. One window procedure
// serves the program's own window classes; it routes the notifications of standard controls
// to the peer of the control they come from.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/win32/win32_windows.h"
#include "ui/control.h"
#include "ui/peer.h"

// What receives the messages of a window of the program's own class: the peer of a control, or
// the hidden window of a component. The one window procedure finds it by the window and calls
// it behind the exception barrier.
class TWindowTarget {
 public:
  // `handled` false leaves the message to the default window procedure.
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) = 0;

 protected:
  ~TWindowTarget() = default;
};
// Makes `target` receive the messages of `window` (null: none any more).
void SetWindowTarget(HWND window, TWindowTarget* target);

class TWin32Peer : public TControlPeer, public TWindowTarget {
 public:
  TWin32Peer(TControl& control, HWND handle);
  ~TWin32Peer() override;
  TWin32Peer(const TWin32Peer&) = delete;
  TWin32Peer& operator=(const TWin32Peer&) = delete;

  HWND Handle() const { return handle_; }
  TControl& Control() const { return control_; }
  // The DPI of the window's monitor, and a design length (pixels at 96 DPI) at that DPI.
  UINT Dpi() const;
  int Scale(int length) const;
  HFONT Font() const;  // the control's font at the window's DPI
  // The window that takes the keyboard focus for the control.
  virtual HWND FocusWindow() const { return handle_; }
  // Shows the model's current state in full (after creation).
  void ApplyAll();
  void Changed(TProp what) override;

  // A WM_COMMAND notification of this control (or of one of its parts, `part` >= 0).
  virtual void OnCommand(WORD code, int part);
  // A WM_NOTIFY of this control; returns the message's result.
  virtual LRESULT OnNotify(NMHDR* header);
  // True while the peer updates its native control (see applying_).
  bool Applying() const { return applying_; }
  // WM_CTLCOLOR...: sets up `dc` and returns the background brush, or null for the system's
  // default. A control's own font colour on its own colour, unless the peer says otherwise.
  virtual HBRUSH OnCtlColor(HDC dc);
  virtual void OnDrawItem(DRAWITEMSTRUCT* item);
  // A message to the control's window, when it is of the program's own class.
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override;

 protected:
  // The control's own properties; the common ones (bounds, visibility, ...) are done before.
  virtual void Apply(TProp what);
  // Windows that make up the control besides its handle (radio buttons of a group).
  virtual void ForEachPart(void (*f)(HWND, void*), void* context);
  // True while the peer is updating the native control: its notifications then are echoes of
  // the model's own change, and the window procedure does not pass them on as user input.
  bool applying_ = false;

 private:
  TControl& control_;
  HWND handle_;
};

// The peer that shows `control`, found from any window of it (null when none).
TWin32Peer* PeerOfWindow(HWND window, int* part = nullptr);
void RegisterPart(HWND window, TWin32Peer* peer, int part);
void UnregisterPart(HWND window);
// Windows registered to a peer or a target: none once every peer and component is gone.
std::size_t RegisteredWindowCount();
// Runs `handle` for message `msg` of `hwnd`; an exception that leaves it is reported in the
// standard error box here, and never unwinds through the system's frames.
LRESULT WithExceptionBarrier(HWND hwnd, UINT msg, const std::function<LRESULT()>& handle);
// The window of a control that has a Win32 peer, or null.
HWND HandleOf(const TControl& control);

// The window class of the program's own windows (forms, panels, images, picture buttons).
const wchar_t* OwnWindowClass();
