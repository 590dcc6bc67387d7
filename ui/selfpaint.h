#pragma once
// A control that paints its own face. The platform hands it a canvas of the control's size at
// the display's scale (larger than the design at more than 96 DPI), shows the canvas, then draws
// the caption over it with the system's text drawing (which the in-memory canvas does not have)
// into the rectangle and with the flags the control gives.
#include "imaging/canvas.h"

// Text flags of the caption, with the values of the system's text drawing.
constexpr unsigned kDtLeft = 0x00, kDtCenter = 0x01, kDtRight = 0x02, kDtVCenter = 0x04,
                   kDtExpandTabs = 0x40;

class TSelfPainting {
 public:
  // Paints the whole face onto `canvas`, which has the control's size at the display's scale:
  // frames and pictures are drawn for that size.
  virtual void Paint(TCanvas& canvas) const = 0;
  // The caption's rectangle in design pixels, for a font whose "W" is `textHeight` high, and its
  // text flags.
  virtual TRect CaptionRect(int textHeight) const = 0;
  virtual unsigned CaptionFlags() const = 0;

 protected:
  ~TSelfPainting() = default;
};
