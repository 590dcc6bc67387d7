#include "ui/control.h"

#include <algorithm>

#include "ui/application.h"

TControl::TControl(TControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
  peer_.reset();
  if (parent_) std::erase(parent_->children_, this);
}

void TControl::DestroyPeers() {
  for (TControl* child : children_) child->DestroyPeers();
  peer_.reset();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left, top_ = top, width_ = width, height_ = height;
  Notify(TProp::Bounds);
  if (parent_) parent_->ChildChanged();
}

void TControl::SetVisible(bool value) {
  if (Change(visible_, value, TProp::Visible) && parent_) parent_->ChildChanged();
}
void TControl::SetEnabled(bool value) { Change(enabled_, value, TProp::Enabled); }
void TControl::SetCaption(const std::string& value) { Change(caption_, value, TProp::Caption); }
void TControl::SetHint(const std::string& value) { Change(hint_, value, TProp::Hint); }
void TControl::SetColor(TColor value) { Change(color_, value, TProp::Color); }

bool TControl::EnabledInParents() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

const TFont& TControl::Font() const {
  static const TFont defaultFont;
  if (font_) return *font_;
  return parent_ ? parent_->Font() : defaultFont;
}

// The control keeps the font as its own even when it equals the inherited one, so a later
// change of the parent's font no longer reaches it.
void TControl::SetFont(const TFont& value) {
  const bool changed = Font() != value;
  font_ = std::make_unique<TFont>(value);
  if (changed) Notify(TProp::Font);
}

void TControl::Notify(TProp what) {
  if (peer_) peer_->Changed(what);
}

void TControl::UserInput(const std::function<void()>& action) {
  if (!EnabledInParents()) return;
  Application().Dispatch(action);
}
