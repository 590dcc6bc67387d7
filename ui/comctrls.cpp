#include "ui/comctrls.h"

#include <algorithm>
#include <string>

#include "ui/application.h"
#include "ui/stdctrls.h"

void TUpDown::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  Notify(TProp::Range);
  SetPosition(position_);
}

void TUpDown::SetPosition(int value) {
  const auto position = static_cast<short>(std::clamp<int>(static_cast<short>(value), min_, max_));
  if (!Change(position_, position, TProp::Position)) return;
  if (Associate) Associate->SetText(std::to_string(position_));
}

void TUpDown::UserArrow(TUDBtnType button) {
  UserInput([=, this] {
    int next = position_ + (button == TUDBtnType::btNext ? 1 : -1);
    if (Wrap && next > max_) next = min_;
    if (Wrap && next < min_) next = max_;
    SetPosition(next);
    if (OnClick) OnClick(this, button);
  });
}

void TToolBar::SetAutoSize(bool value) {
  autoSize_ = value;
  if (autoSize_) TakeNaturalSize();
}

int TToolBar::NaturalWidth() const {
  int right = 0;
  for (const TControl* c : Controls())
    if (c->Visible()) right = std::max(right, c->Left() + c->Width());
  return right;
}

void TToolBar::TakeNaturalSize() { SetBounds(Left(), Top(), NaturalWidth(), NaturalHeight()); }

void TToolBar::UserClick() {
  UserInput([this] {
    if (OnClick) OnClick(this);
  });
}

void TToolBar::UserDragTo(int screenX, int screenY) {
  UserInput([=, this] {
    if (!floating_) {
      bool allow = true;
      if (HostDockSite && HostDockSite->OnUnDock) HostDockSite->OnUnDock(HostDockSite, this, allow);
      if (!allow) return;
    }
    floating_ = true;
    floatLeft_ = screenX;
    floatTop_ = screenY;
    if (autoSize_) TakeNaturalSize();
    SetBounds(0, 0, Width(), Height());
    Notify(TProp::Dock);
  });
}

void TToolBar::UserDropOnSite(int x, int y) {
  UserInput([=, this] {
    if (!floating_ || !HostDockSite || !HostDockSite->DockSite) return;
    floating_ = false;
    SetBounds(kBandLeft, 0, Width(), Height());
    Notify(TProp::Dock);
    if (HostDockSite->OnDockDrop) HostDockSite->OnDockDrop(HostDockSite, this, x, y);
  });
}

void TToolBar::UserCloseFloating() {
  UserInput([this] {
    if (floating_) SetVisible(false);
  });
}
