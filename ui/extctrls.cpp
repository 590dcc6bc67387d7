#include "ui/extctrls.h"

#include <algorithm>

#include "ui/application.h"

// The same picture again changes nothing (pictures are never changed in place): showing the
// window's state does not repaint what it shows already.
void TImage::SetPicture(std::shared_ptr<const TBitmap> picture) {
  if (picture == picture_ && !artwork_) return;
  artwork_ = nullptr;
  picture_ = std::move(picture);
  Notify(TProp::Picture);
}

std::shared_ptr<const TBitmap> TArtworkCache::At(const TArtwork& artwork, double scale) {
  if (!picture_ || scale != scale_) {
    picture_ = std::make_shared<const TBitmap>(artwork(scale));
    scale_ = scale;
  }
  return picture_;
}

void TImage::SetArtwork(TArtwork artwork) {
  SetPicture(std::make_shared<const TBitmap>(artwork(1.0)));
  artwork_ = std::move(artwork);
}

// A picture set directly replaces the artwork; the artwork is drawn anew only for a scale
// other than the design's.
std::shared_ptr<const TBitmap> TImage::PictureAt(double scale) const {
  if (!artwork_ || scale == 1.0) return picture_;
  return scaled_.At(artwork_, scale);
}

void TImage::SetStretch(bool value) { Change(stretch_, value, TProp::Layout); }

void TImage::UserClick() {
  UserInput([this] {
    if (OnClick) OnClick(this);
  });
}

TCustomPanel::TCustomPanel(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  SetColor(clBtnFace);
}

void TCustomPanel::SetBevelOuter(TBevelCut value) { Change(bevelOuter_, value, TProp::Bevel); }

void TCustomPanel::UserKeyPress() {
  UserMouseDown(TMouseButton::mbLeft, 0, 0);
  UserMouseUp(TMouseButton::mbLeft, 0, 0);
}

void TCustomPanel::UserMouseDown(TMouseButton button, int x, int y, bool doubleClick) {
  UserInput([&] {
    if (button == TMouseButton::mbLeft) {
      captured_ = true;
      clickPending_ = !doubleClick;
    }
    MouseDown(button, x, y);
  });
}

// The release ends the capture, then clicks when it lies inside, and only then reaches
// MouseUp: a click handler runs while the control still looks pressed.
void TCustomPanel::UserMouseUp(TMouseButton button, int x, int y) {
  Application().Dispatch([&] {
    if (button == TMouseButton::mbLeft && captured_) {
      captured_ = false;
      const bool inside = x >= 0 && y >= 0 && x < Width() && y < Height();
      if (inside && clickPending_ && OnClick) {
        clickPending_ = false;
        try {
          OnClick(this);
        } catch (...) {
          MouseUp(button, x, y);
          throw;
        }
        MouseUp(button, x, y);
        return;
      }
      clickPending_ = false;
    }
    MouseUp(button, x, y);
  });
}

void TCustomPanel::MouseDown(TMouseButton, int, int) {}
void TCustomPanel::MouseUp(TMouseButton, int, int) {}

int TScrollBox::ContentWidth() const {
  int right = 0;
  for (const TControl* c : Controls())
    if (c->Visible()) right = std::max(right, c->Left() + c->Width());
  return right;
}

int TScrollBox::ContentHeight() const {
  int bottom = 0;
  for (const TControl* c : Controls())
    if (c->Visible()) bottom = std::max(bottom, c->Top() + c->Height());
  return bottom;
}

// Each bar takes room from the other direction, so one bar can make the other necessary.
bool TScrollBox::HorzScrollBarShown() const {
  const bool wide = ContentWidth() > Width();
  const bool high = ContentHeight() > Height();
  return wide || (high && ContentWidth() > Width() - kScrollBarSize);
}

bool TScrollBox::VertScrollBarShown() const {
  const bool wide = ContentWidth() > Width();
  const bool high = ContentHeight() > Height();
  return high || (wide && ContentHeight() > Height() - kScrollBarSize);
}
