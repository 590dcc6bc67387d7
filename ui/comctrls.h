#pragma once
// Common controls: the up-down arrows, and the cool bar with its tool bar.
#include "ui/control.h"

class TEdit;

enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* sender, TUDBtnType button)>;

class TUpDown : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TUpDown"; }
  TControlKind Kind() const override { return TControlKind::UpDown; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  // The range; the position is brought inside it at once.
  void SetRange(int min, int max);
  // The position, a 16-bit value that the control keeps within Min to Max. A value set is
  // first taken as 16 bits (65541 is 5), then brought into the range.
  short Position() const { return position_; }
  void SetPosition(int value);
  bool Wrap = false;
  // The edit that shows the position; it follows every change of the position.
  TEdit* Associate = nullptr;
  // An arrow pressed: the position moves by one (not past the range unless Wrap), then OnClick.
  void UserArrow(TUDBtnType button);
  TUDClickEvent OnClick;

 private:
  int min_ = 0, max_ = 100;
  short position_ = 0;
};

// What the dock site is told when a control leaves it (`allow` may refuse) and when one has
// been dropped onto it (at x, y in the site).
using TUnDockEvent = std::function<void(TObject* sender, TControl* client, bool& allow)>;
using TDockDropEvent = std::function<void(TObject* sender, TControl* client, int x, int y)>;

// The cool bar: a band at the top of a window that holds a tool bar and, as a dock site, takes
// it back when it is dragged onto the band.
class TCoolBar : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TCoolBar"; }
  TControlKind Kind() const override { return TControlKind::CoolBar; }
  bool DockSite = false;
  TUnDockEvent OnUnDock;
  TDockDropEvent OnDockDrop;
};

// A row of buttons. Docked, it lies in its cool bar; dragged out, it floats in a small window of
// its own, titled with its caption, that the user can move anywhere and close (which hides the
// tool bar); dragged back onto its cool bar, it docks again.
class TToolBar : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TToolBar"; }
  TControlKind Kind() const override { return TControlKind::ToolBar; }
  int ButtonWidth = 21;
  int ButtonHeight = 21;
  // Where a docked bar lies in its cool bar's band: right of the band's grip.
  static constexpr int kBandLeft = 9;

  // With automatic size on, the tool bar takes its natural size whenever that is asked for:
  // as wide as its buttons reach and one button row (plus its edge) high. Switching it on sizes
  // the bar at once; while it is on, floating out sizes the bar again.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  int NaturalWidth() const;
  int NaturalHeight() const { return ButtonHeight + 2; }

  bool Floating() const { return floating_; }
  // The screen position of the floating window's client area.
  int FloatLeft() const { return floatLeft_; }
  int FloatTop() const { return floatTop_; }
  // The cool bar it docks into; set by the form that lays it out.
  TCoolBar* HostDockSite = nullptr;

  TNotifyEvent OnClick;
  // A click on the bar's free area (not on a button).
  void UserClick();
  // The user has dragged the bar and let go at a screen position off the cool bar: a docked bar
  // leaves the cool bar (when the site allows) and floats there; a floating one moves there.
  void UserDragTo(int screenX, int screenY);
  // The user has let go of a floating bar over its cool bar: it docks into the band, when the
  // cool bar is a dock site.
  void UserDropOnSite(int x, int y);
  // The floating window's close box: the bar is hidden, floating where it was.
  void UserCloseFloating();

 private:
  void TakeNaturalSize();
  bool autoSize_ = true;
  bool floating_ = false;
  int floatLeft_ = 0, floatTop_ = 0;
};
