/*
 * Paints a picture button and places its caption. The picture is stretched over the whole canvas.
 * The outer bevel, a border ring in the panel's colour and the inner bevel are then drawn inward
 * over its edge, each ring narrowing the rectangle left for the next. Frame widths grow with the
 * canvas-to-control ratio, and CaptionRect subtracts the same frames in design units. The mouse
 * handlers switch the outer bevel between lowered and raised while the left button is held.
 */
#include "components/pbbtn.h"

#include <algorithm>
#include <cmath>

namespace {

// The canvas takes colours with system colours resolved.
class Face {
 public:
  // Every colour passes through ResolveColor before it reaches the canvas, so system colours such
  // as clBtnShadow can be passed in directly.
  explicit Face(TCanvas& canvas) : c_(canvas) {}
  void Put(int x, int y, TColor color) { c_.SetPixel(x, y, ResolveColor(color)); }
  void Fill(const TRect& r, TColor color) { c_.FillRect(r, ResolveColor(color)); }

 private:
  TCanvas& c_;
};

// The class library's 3-D frame: `width` rings, top and left in one colour, bottom and right
// in the other; `r` ends inside the rings.
void Frame3D(Face& face, TRect& r, TColor top, TColor bottom, int width) {
  // Right and bottom become inclusive for the ring loops and exclusive again at the end. For
  // example, {0,0,75,25} with width 2 leaves {2,2,73,23}, and width 0 leaves it unchanged.
  --r.right, --r.bottom;
  for (int i = 0; i < width; ++i) {
    for (int y = r.bottom; y >= r.top; --y) face.Put(r.left, y, top);
    for (int x = r.left; x < r.right; ++x) face.Put(x, r.top, top);
    for (int y = r.top; y <= r.bottom; ++y) face.Put(r.right, y, bottom);
    for (int x = r.right; x >= r.left; --x) face.Put(x, r.bottom, bottom);
    ++r.left, ++r.top, --r.right, --r.bottom;
  }
  ++r.right, ++r.bottom;
}

void Bevel(Face& face, TRect& r, TBevelCut cut, int width) {
  if (cut == TBevelCut::bvNone) return;
  const bool raised = cut == TBevelCut::bvRaised;
  Frame3D(face, r, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight,
          width);
}

}  // namespace

TPbBtn::TPbBtn(TControl* parent, std::string name) : TCustomPanel(parent, std::move(name)) {
  SetBounds(Left(), Top(), 75, 25);
}

void TPbBtn::Set_Picture(const TBitmap& picture) {
  // Cleared before the copy so that PictureAt returns this picture; SetArtwork depends on that by
  // assigning artwork_ only after this call.
  artwork_ = nullptr;
  picture_ = std::make_shared<const TBitmap>(picture);
  Notify(TProp::Picture);
}

void TPbBtn::SetArtwork(TArtwork artwork) {
  Set_Picture(artwork(1.0));
  artwork_ = std::move(artwork);
}

std::shared_ptr<const TBitmap> TPbBtn::PictureAt(double scale) const {
  if (!artwork_ || scale == 1.0) return picture_;
  return scaled_.At(artwork_, scale);
}

// The canvas may be larger than the design (a display above 96 DPI): frames get wider by the
// same scale, and the artwork is drawn for it.
void TPbBtn::Paint(TCanvas& canvas) const {
  Face f(canvas);
  TRect r{0, 0, canvas.Width(), canvas.Height()};
  // A 150-pixel canvas for a 75-pixel button gives 2.0. The lambda turns width 1 at scale 0.4 into
  // 1 instead of 0, and keeps 0 at 0.
  const double scale = Width() > 0 ? static_cast<double>(canvas.Width()) / Width() : 1.0;
  const auto scaled = [scale](int width) {
    return width > 0 ? std::max(1, static_cast<int>(std::lround(width * scale))) : 0;
  };
  const std::shared_ptr<const TBitmap> picture = PictureAt(scale);
  const bool shown = picture && !picture->GetEmpty();
  if (shown) canvas.StretchDraw(r, *picture);
  Bevel(f, r, BevelOuter(), scaled(BevelWidth));
  Frame3D(f, r, Color(), Color(), scaled(BorderWidth));
  Bevel(f, r, BevelInner, scaled(BevelWidth));
  if (!shown) f.Fill(r, Color());
}

TRect TPbBtn::CaptionRect(int textHeight) const {
  TRect r{0, 0, Width(), Height()};
  const int frames = (BevelOuter() != TBevelCut::bvNone ? BevelWidth : 0) + BorderWidth +
                     (BevelInner != TBevelCut::bvNone ? BevelWidth : 0);
  r.left += frames, r.top += frames, r.right -= frames, r.bottom -= frames;
  r.top = (r.top + r.bottom - textHeight) / 2;
  r.bottom = r.top + textHeight;
  return r;
}

unsigned TPbBtn::CaptionFlags() const {
  const unsigned align = Alignment == TAlignment::taLeftJustify    ? kDtLeft
                         : Alignment == TAlignment::taRightJustify ? kDtRight
                                                                   : kDtCenter;
  return kDtExpandTabs | kDtVCenter | align;
}

void TPbBtn::MouseDown(TMouseButton button, int, int) {
  if (button == TMouseButton::mbLeft) SetBevelOuter(TBevelCut::bvLowered);
}

void TPbBtn::MouseUp(TMouseButton button, int, int) {
  if (button == TMouseButton::mbLeft) SetBevelOuter(TBevelCut::bvRaised);
}
