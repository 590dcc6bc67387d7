#pragma once
// The picture button: a panel showing a picture stretched over its whole face, the panel's
// bevel drawn over the picture's edge and an optional caption on top; it looks pressed while
// the left mouse button is held down on it. Without a picture it is drawn as a plain panel.
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/canvas.h"
#include "ui/extctrls.h"
#include "ui/selfpaint.h"

class TPbBtn : public TCustomPanel, public TSelfPainting {
 public:
  TPbBtn(TControl* parent, std::string name);
  const char* ClassName() const override { return "TPbBtn"; }
  TControlKind Kind() const override { return TControlKind::SelfPainted; }

  const std::shared_ptr<const TBitmap>& PictureImg() const { return picture_; }
  // Copies the picture into the button and repaints.
  void Set_Picture(const TBitmap& picture);
  // The program's own artwork as the picture, drawn for the display's scale when painted.
  void SetArtwork(TArtwork artwork);

  // Paints the face onto `canvas` (of the button's size): picture and bevels, or the plain
  // panel. The caption is not drawn here: the platform draws it into CaptionRect(textHeight)
  // with CaptionFlags(), without background.
  void Paint(TCanvas& canvas) const override;
  // The caption's rectangle inside all frames, for a font whose "W" is `textHeight` high.
  TRect CaptionRect(int textHeight) const override;
  unsigned CaptionFlags() const override;

 protected:
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;

 private:
  std::shared_ptr<const TBitmap> PictureAt(double scale) const;
  std::shared_ptr<const TBitmap> picture_;
  TArtwork artwork_;
  mutable TArtworkCache scaled_;
};
