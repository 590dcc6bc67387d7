#pragma once
// Image, panels and the scroll box.
#include <functional>
#include <memory>

#include "imaging/bitmap.h"
#include "ui/control.h"

// A picture drawn in code for a display scale (1.0 at 96 DPI): at a larger scale it is drawn
// larger, with all its detail, instead of being stretched from the small one.
using TArtwork = std::function<TBitmap(double scale)>;

// The artwork at a scale, made once per scale and kept.
class TArtworkCache {
 public:
  std::shared_ptr<const TBitmap> At(const TArtwork& artwork, double scale);

 private:
  std::shared_ptr<const TBitmap> picture_;
  double scale_ = 0;
};

// A picture shown in a rectangle; stretched to it when Stretch is set, at its own size from the
// top-left corner otherwise.
class TImage : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TImage"; }
  TControlKind Kind() const override { return TControlKind::Image; }
  const std::shared_ptr<const TBitmap>& Picture() const { return picture_; }
  void SetPicture(std::shared_ptr<const TBitmap> picture);
  // The program's own artwork: the picture is the artwork at scale 1, and the platform asks
  // for it at its display's scale.
  void SetArtwork(TArtwork artwork);
  // The picture to draw at a display scale.
  std::shared_ptr<const TBitmap> PictureAt(double scale) const;
  bool Stretch() const { return stretch_; }
  void SetStretch(bool value);
  TNotifyEvent OnClick;
  void UserClick();

 private:
  std::shared_ptr<const TBitmap> picture_;
  TArtwork artwork_;
  mutable TArtworkCache scaled_;
  bool stretch_ = false;
};

enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// A windowed panel: bevels, caption, and the mouse handling of a control that captures the
// mouse while a button is down.
class TCustomPanel : public TControl {
 public:
  TCustomPanel(TControl* parent, std::string name);
  const char* ClassName() const override { return "TPanel"; }
  TControlKind Kind() const override { return TControlKind::Panel; }
  TAlignment Alignment = TAlignment::taCenter;
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner = TBevelCut::bvNone;
  int BevelWidth = 1;
  int BorderWidth = 0;
  bool TabStop = false;
  TNotifyEvent OnClick;

  // A press of a mouse button on the control (refused while it is disabled). A second press that
  // makes a double click comes with `doubleClick` set and leads to no click.
  void UserMouseDown(TMouseButton button, int x, int y, bool doubleClick = false);
  // The release, wherever the pointer is (the control has captured the mouse). It is taken
  // also from a control disabled while the button was down: the capture must end.
  void UserMouseUp(TMouseButton button, int x, int y);
  bool Captured() const { return captured_; }
  // Enter or Space on the focused control: pressed and let go as by the mouse, so that it looks
  // pressed while its click runs.
  void UserKeyPress();

 protected:
  virtual void MouseDown(TMouseButton button, int x, int y);
  virtual void MouseUp(TMouseButton button, int x, int y);

 private:
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  bool captured_ = false;
  bool clickPending_ = false;
};

class TPanel : public TCustomPanel {
 public:
  using TCustomPanel::TCustomPanel;
};

// A frame that scrolls its content: when the visible children reach past its right or bottom
// edge, scroll bars let the user move over them. A change of the content brings the view back to
// its top-left corner.
class TScrollBox : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TScrollBox"; }
  TControlKind Kind() const override { return TControlKind::ScrollBox; }
  // How far the visible children reach from the top-left corner.
  int ContentWidth() const;
  int ContentHeight() const;
  // Whether each scroll bar is needed: the content is wider (higher) than the area that the
  // other scroll bar, when it is needed, leaves.
  bool HorzScrollBarShown() const;
  bool VertScrollBarShown() const;
  static constexpr int kScrollBarSize = 17;

 protected:
  void ChildChanged() override { Notify(TProp::Layout); }
};
