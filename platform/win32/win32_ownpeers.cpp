#include "platform/win32/win32_ownpeers.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_stdpeers.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_toolbarpeer.h"
#include "ui/comctrls.h"
#include "ui/extctrls.h"
#include "ui/selfpaint.h"

namespace {

// Paints through BeginPaint/EndPaint, always ended.
class PaintScope {
 public:
  explicit PaintScope(HWND h) : h_(h), dc_(BeginPaint(h, &ps_)) {}
  ~PaintScope() { EndPaint(h_, &ps_); }
  HDC Dc() const { return dc_; }

 private:
  HWND h_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

RECT ClientRect(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r;
}

class ImagePeer : public TWin32Peer {
 public:
  ImagePeer(TImage& image, HWND h) : TWin32Peer(image, h), image_(image) {}
  LRESULT OnMessage(UINT msg, WPARAM, LPARAM, bool& handled) override {
    if (msg == WM_PAINT) {
      handled = true;
      PaintScope paint(Handle());
      const RECT client = ClientRect(Handle());
      const double scale = image_.Width() > 0 ? double(client.right) / image_.Width() : 1.0;
      const auto picture = image_.PictureAt(scale);
      if (picture && !picture->GetEmpty()) {
        RECT target = client;
        if (!image_.Stretch()) {
          target.right = picture->GetWidth();
          target.bottom = picture->GetHeight();
        }
        StretchBitmap(paint.Dc(), target, *picture);
      }
      return 0;
    }
    if (msg == WM_ERASEBKGND) {
      handled = true;
      return 1;  // transparent where there is no picture, as the class library's image is
    }
    if (msg == WM_LBUTTONUP) {
      handled = true;
      image_.UserClick();
    }
    return 0;
  }

 protected:
  // A new size draws the picture afresh over the whole window: the system would repaint only
  // the part a larger window newly shows, and the rest would keep the picture at its old size.
  void Apply(TProp what) override {
    if (what == TProp::Picture || what == TProp::Layout || what == TProp::Bounds)
      InvalidateRect(Handle(), nullptr, TRUE);
  }

 private:
  TImage& image_;
};

// A panel that paints its own face (the picture button): the face comes from the model, the
// caption is drawn over it here. The caption is also the window's text, for screen readers
// and automation tools.
class SelfPaintedPeer : public TWin32Peer {
 public:
  static constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;  // WM_KEYDOWN's previous-state bit
  SelfPaintedPeer(TCustomPanel& button, const TSelfPainting& painter, HWND h)
      : TWin32Peer(button, h), button_(button), painter_(painter) {}
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) override {
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    handled = true;
    switch (msg) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
        InvalidateRect(Handle(), nullptr, FALSE);  // the focus rectangle comes or goes
        return 0;
      case WM_KEYDOWN:
        if (wp != VK_RETURN && wp != VK_SPACE) break;
        // A held key's repeats (the key was down before this message) press nothing: one
        // press of Enter is one save, however long the finger stays.
        if ((lp & kKeyWasDown) == 0) button_.UserKeyPress();
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        SetCapture(Handle());
        button_.UserMouseDown(TMouseButton::mbLeft, x, y, msg == WM_LBUTTONDBLCLK);
        return 0;
      case WM_LBUTTONUP:
        if (GetCapture() == Handle()) ReleaseCapture();
        button_.UserMouseUp(TMouseButton::mbLeft, x, y);
        return 0;
      case WM_RBUTTONDOWN:
        button_.UserMouseDown(TMouseButton::mbRight, x, y);
        return 0;
      case WM_RBUTTONUP:
        button_.UserMouseUp(TMouseButton::mbRight, x, y);
        return 0;
      default:
        break;
    }
    handled = false;
    return 0;
  }

 protected:
  void Apply(TProp what) override {
    TWin32Peer::Apply(what);
    // A button that paints a picture only is still named, for a screen reader and for a
    // person's tools that read windows: its window text is its command's name, the hint.
    if ((what == TProp::Caption || what == TProp::Hint) && button_.Caption().empty())
      SetWindowTextW(Handle(), Widen(button_.Hint()).c_str());
    if (what == TProp::Bevel || what == TProp::Picture || what == TProp::Color ||
        what == TProp::Caption || what == TProp::Font) {
      InvalidateRect(Handle(), nullptr, FALSE);
      UpdateWindow(Handle());  // the pressed look shows also while a click handler runs
    }
  }

 private:
  void Paint() {
    PaintScope paint(Handle());
    const RECT client = ClientRect(Handle());
    TCanvas canvas(client.right, client.bottom);
    painter_.Paint(canvas);
    const TBitmap& face = canvas.Surface();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = face.GetWidth();
    info.bmiHeader.biHeight = face.StoredHeight();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(paint.Dc(), 0, 0, static_cast<DWORD>(face.GetWidth()),
                      static_cast<DWORD>(face.GetHeight()), 0, 0, 0,
                      static_cast<UINT>(face.GetHeight()), face.Bits.data(), &info, DIB_RGB_COLORS);
    if (GetFocus() == Handle()) {
      RECT inside = client;
      InflateRect(&inside, -Scale(3), -Scale(3));
      DrawFocusRect(paint.Dc(), &inside);
    }
    if (button_.Caption().empty()) return;
    HGDIOBJ old = SelectObject(paint.Dc(), Font());
    SIZE w{};
    GetTextExtentPoint32W(paint.Dc(), L"W", 1, &w);
    // The caption's place is the design's, with the text's height at this DPI.
    const TRect c = painter_.CaptionRect(MulDiv(w.cy, 96, static_cast<int>(Dpi())));
    RECT r{Scale(c.left), Scale(c.top), Scale(c.right), Scale(c.bottom)};
    SetBkMode(paint.Dc(), TRANSPARENT);
    SetTextColor(paint.Dc(), ToColorRef(button_.Font().Color));
    const std::wstring text = Widen(button_.Caption());
    DrawTextW(paint.Dc(), text.c_str(), -1, &r, painter_.CaptionFlags());
    SelectObject(paint.Dc(), old);
  }

  TCustomPanel& button_;
  const TSelfPainting& painter_;
};

// Cool bar, tool bar, panels: a face of the button colour; the cool bar's band has an edge.
class BarPeer : public TWin32Peer {
 public:
  BarPeer(TControl& bar, HWND h, bool band) : TWin32Peer(bar, h), band_(band) {}
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM, bool& handled) override {
    if (msg != WM_ERASEBKGND) return 0;
    handled = true;
    HDC dc = reinterpret_cast<HDC>(wp);
    RECT r = ClientRect(Handle());
    FillRect(dc, &r, BrushFor(Control().Color()));
    if (band_) DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
    return 1;
  }

 private:
  bool band_;
};

// The scroll box: its scroll bars are set from the extent of its visible children; scrolling
// moves the children's windows. A change of the content starts again at the top-left corner.
class ScrollBoxPeer : public TWin32Peer {
 public:
  ScrollBoxPeer(TScrollBox& box, HWND h) : TWin32Peer(box, h), box_(box) {}
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM, bool& handled) override {
    switch (msg) {
      case WM_HSCROLL:
        handled = true;
        ScrollTo(SB_HORZ, NewPosition(SB_HORZ, LOWORD(wp)), y_);
        return 0;
      case WM_VSCROLL:
        handled = true;
        ScrollTo(SB_VERT, x_, NewPosition(SB_VERT, LOWORD(wp)));
        return 0;
      case WM_MOUSEWHEEL:
        handled = true;
        ScrollTo(SB_VERT, x_, y_ - GET_WHEEL_DELTA_WPARAM(wp) * kLine * 3 / WHEEL_DELTA);
        return 0;
      case WM_ERASEBKGND:
        handled = true;
        return EraseBackground(Handle(), wp, box_.Parent()->Color());
      default:
        return 0;
    }
  }

 protected:
  void Apply(TProp what) override {
    if (what != TProp::Layout && what != TProp::Bounds && what != TProp::Visible) return;
    x_ = y_ = 0;
    for (TControl* child : box_.Controls())
      if (HWND h = HandleOf(*child))
        MoveWindow(h, Scale(child->Left()), Scale(child->Top()), Scale(child->Width()),
                   Scale(child->Height()), TRUE);
    ShowScrollBar(Handle(), SB_HORZ, box_.HorzScrollBarShown());
    ShowScrollBar(Handle(), SB_VERT, box_.VertScrollBarShown());
    const RECT client = ClientRect(Handle());
    SetBar(SB_HORZ, box_.HorzScrollBarShown() ? Scale(box_.ContentWidth()) : 0, client.right);
    SetBar(SB_VERT, box_.VertScrollBarShown() ? Scale(box_.ContentHeight()) : 0, client.bottom);
    InvalidateRect(Handle(), nullptr, TRUE);
  }

 private:
  static constexpr int kLine = 16;

  void SetBar(int bar, int content, int page) {
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(content - 1, 0),
                    static_cast<UINT>(page),
                    0,
                    0};
    SetScrollInfo(Handle(), bar, &info, TRUE);
  }

  int NewPosition(int bar, WORD code) const {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(Handle(), bar, &info);
    const int page = static_cast<int>(info.nPage);
    switch (code) {
      case SB_LINEUP:
        return info.nPos - kLine;
      case SB_LINEDOWN:
        return info.nPos + kLine;
      case SB_PAGEUP:
        return info.nPos - page;
      case SB_PAGEDOWN:
        return info.nPos + page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION:
        return info.nTrackPos;
      case SB_TOP:
        return info.nMin;
      case SB_BOTTOM:
        return info.nMax;
      default:
        return info.nPos;
    }
  }

  // Moves the view to (x, y) on `bar`'s axis, kept inside the content.
  void ScrollTo(int bar, int x, int y) {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, bar == SB_HORZ ? x : y, 0};
    SetScrollInfo(Handle(), bar, &info, TRUE);
    info.fMask = SIF_POS;
    GetScrollInfo(Handle(), bar, &info);
    const int nx = bar == SB_HORZ ? info.nPos : x_, ny = bar == SB_VERT ? info.nPos : y_;
    ScrollWindowEx(Handle(), x_ - nx, y_ - ny, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    x_ = nx, y_ = ny;
  }

  TScrollBox& box_;
  int x_ = 0, y_ = 0;  // the view's top-left corner in the content
};

}  // namespace

// The bitmap's own rows are handed to the system when it reads them as they are (palette
// depths, 24 bits, and 32 bits in the usual layout, either row order): a big picture is drawn
// without a converted copy of it for every paint. Other layouts are converted to 24 bits first.
void StretchBitmap(HDC dc, const RECT& target, const TBitmap& bitmap) {
  const int own = bitmap.BitsPerPixel();
  const bool masked = bitmap.Masks[0] | bitmap.Masks[1] | bitmap.Masks[2];
  const bool direct = own <= 8 || own == 24 || (own == 32 && !masked);
  const int bits = direct ? own : 24;
  std::vector<std::uint8_t> converted;
  if (!direct) converted = bitmap.BottomUpPixels(bits);
  std::vector<std::uint8_t> header(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = bitmap.GetWidth();
  info->bmiHeader.biHeight = direct ? bitmap.StoredHeight() : bitmap.GetHeight();
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bits);
  info->bmiHeader.biCompression = BI_RGB;
  if (bits <= 8) {
    info->bmiHeader.biClrUsed = static_cast<DWORD>(bitmap.Colors.size());
    for (std::size_t i = 0; i < bitmap.Colors.size() && i < 256; ++i) {
      const TRGBQuad& q = bitmap.Colors[i];
      info->bmiColors[i] = RGBQUAD{q.rgbBlue, q.rgbGreen, q.rgbRed, 0};
    }
  }
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top,
                0, 0, bitmap.GetWidth(), bitmap.GetHeight(),
                direct ? bitmap.Bits.data() : converted.data(), info, DIB_RGB_COLORS, SRCCOPY);
}

std::unique_ptr<TWin32Peer> CreateOwnPeer(TControl& c, HWND parent) {
  const TControlKind kind = c.Kind();
  // Checked before the window is made, so a refusal leaves no window behind.
  const auto* painter = dynamic_cast<const TSelfPainting*>(&c);
  if (kind == TControlKind::SelfPainted && !painter)
    throw std::logic_error(std::string("does not paint itself: ") + c.ClassName());
  HWND h = CreateChildWindow(OwnWindowClass(), WS_CLIPCHILDREN, 0, parent, c);
  switch (kind) {
    case TControlKind::Image:
      return std::make_unique<ImagePeer>(ControlAs<TImage>(c), h);
    case TControlKind::SelfPainted:
      return std::make_unique<SelfPaintedPeer>(ControlAs<TCustomPanel>(c), *painter, h);
    case TControlKind::ScrollBox:
      return std::make_unique<ScrollBoxPeer>(ControlAs<TScrollBox>(c), h);
    case TControlKind::ToolBar:
      return CreateToolBarPeer(ControlAs<TToolBar>(c), h);
    default:
      return std::make_unique<BarPeer>(c, h, kind == TControlKind::CoolBar);
  }
}
