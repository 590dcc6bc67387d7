/*
 * Draws the program's pictures in code on a Sketch, an RGB pixel grid addressed in design pixels.
 * At a given scale, every coordinate and stroke width is multiplied and rounded. Pack then
 * converts the grid to a 24-bit, 16-bit or 4-bit bitmap. Each public function sets the background,
 * draws boxes, frames, discs and lines in order (later shapes cover earlier ones) and packs at its
 * depth. Emblem keeps its last drawing for repeat calls at the same scale.
 */
#include "forms/artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/types.h"

namespace {

// A small paint box of RGB colours, packed into a bitmap of the wanted depth at the end. The
// drawing is given in design pixels; at a scale above 1 every shape is drawn at the scaled
// size on a canvas that much larger, so the artwork stays sharp on a display above 96 DPI.
// At scale 1 each shape covers exactly the design's pixels.
class Sketch {
 public:
  // Width and height are scaled first; for example, 32 at scale 1.5 gives 48. Every pixel starts
  // as the background colour.
  Sketch(int w, int h, TColor background, double scale = 1.0)
      : s_(scale), w_(S(w)), h_(S(h)), px_(std::size_t(w_) * h_, background) {}
  void Box(int l, int t, int r, int b, TColor c) { Fill(S(l), S(t), S(r), S(b), c); }
  void Frame(int l, int t, int r, int b, TColor c, int width = 1) {
    const int L = S(l), T = S(t), R = S(r), B = S(b);
    // Each ring is four one-pixel strips inset by i, and the ring count scales too: width 2 at
    // scale 1.5 draws 3 rings.
    for (int i = 0; i < Thickness(width); ++i) {
      Fill(L + i, T + i, R - i, T + i + 1, c);
      Fill(L + i, B - i - 1, R - i, B - i, c);
      Fill(L + i, T + i, L + i + 1, B - i, c);
      Fill(R - i - 1, T + i, R - i, B - i, c);
    }
  }
  void Disc(int cx, int cy, int radius, TColor c) {
    // Centres and radius are mapped so that at scale 1 a radius of 4 tests against 4.5. That
    // covers whole design pixels up to 4 away, and the test scans every canvas pixel.
    const double x0 = Centre(cx), y0 = Centre(cy), rr = (radius + 0.5) * s_ - 0.5;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if ((x - x0) * (x - x0) + (y - y0) * (y - y0) <= rr * rr) Put(x, y, c);
  }
  // A line of one design pixel's width through the centres of the two end pixels.
  void Line(int x0, int y0, int x1, int y1, TColor c) {
    const int X0 = std::lround(Centre(x0)), Y0 = std::lround(Centre(y0));
    const int X1 = std::lround(Centre(x1)), Y1 = std::lround(Centre(y1));
    const int n = std::max(std::abs(X1 - X0), std::abs(Y1 - Y0));
    // Each step fills a t-by-t square shifted back by `before` to straddle the path: t 3 gives
    // before 1, and t 2 gives 0.
    const int t = Thickness(1), before = (t - 1) / 2;
    for (int i = 0; i <= n; ++i) {
      // max(n, 1) keeps the divisor nonzero when both ends map to the same pixel; then one square
      // is drawn.
      const int x = X0 + (X1 - X0) * i / std::max(n, 1) - before;
      const int y = Y0 + (Y1 - Y0) * i / std::max(n, 1) - before;
      Fill(x, y, x + t, y + t, c);
    }
  }
  TColor At(int x, int y) const { return px_[std::size_t(y) * w_ + x]; }

  TBitmap Pack(int bits) const {
    TBitmap b(w_, h_, bits);
    std::vector<TColor> palette;
    for (int y = 0; y < h_; ++y) {
      std::uint8_t* row = b.ScanLine(y);
      for (int x = 0; x < w_; ++x) {
        const TColor c = At(x, y);
        // TColor holds red in the low byte, green next and blue above.
        const int r = c & 0xFF, g = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
        if (bits == 24) {
          row[3 * x] = static_cast<std::uint8_t>(bl);
          row[3 * x + 1] = static_cast<std::uint8_t>(g);
          row[3 * x + 2] = static_cast<std::uint8_t>(r);
        } else if (bits == 16) {
          // Five bits each, stored low byte first. For example, red 255, green 128, blue 0 gives
          // (31<<10)|(16<<5) = 0x7E00, so the bytes are 0x00, 0x7E.
          const int v = ((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3);
          row[2 * x] = static_cast<std::uint8_t>(v);
          row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
        } else {
          // Indices follow the first-seen order of colours. Once 16 are held, any further colour
          // gets index 0. Even x goes in the high nibble of the byte and odd x in the low nibble.
          std::size_t index = 0;
          while (index < palette.size() && palette[index] != c) ++index;
          if (index == palette.size() && palette.size() < 16) palette.push_back(c);
          if (index >= 16) index = 0;
          row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
        }
      }
    }
    // Only the 4-bit path fills the palette, so the other depths write no colours here.
    for (std::size_t i = 0; i < palette.size(); ++i)
      b.Colors[i] = TRGBQuad{static_cast<std::uint8_t>(palette[i] >> 16),
                             static_cast<std::uint8_t>(palette[i] >> 8),
                             static_cast<std::uint8_t>(palette[i]), 0};
    return b;
  }

 private:
  int S(int v) const { return static_cast<int>(std::lround(v * s_)); }
  double Centre(int v) const { return (v + 0.5) * s_ - 0.5; }
  int Thickness(int width) const { return std::max(1, S(width)); }
  void Put(int x, int y, TColor c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[std::size_t(y) * w_ + x] = c;
  }
  void Fill(int l, int t, int r, int b, TColor c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) Put(x, y, c);
  }

  // Declared before w_, h_ and px_ because their initialisers call S, which reads s_.
  double s_;
  int w_, h_;
  std::vector<TColor> px_;
};

constexpr TColor kBrightGreen = MakeColor(0, 255, 0);
constexpr TColor kFrameGreen = MakeColor(0, 160, 0);

Sketch IconBase(TColor frame, double scale) {
  Sketch s(32, 32, clWhite, scale);
  s.Frame(0, 0, 32, 32, frame, 2);
  return s;
}

}  // namespace

namespace Artwork {

TBitmap PictureIcon(double scale) {
  Sketch s = IconBase(kBrightGreen, scale);
  s.Box(2, 2, 30, 18, MakeColor(150, 200, 255));
  s.Disc(22, 8, 4, MakeColor(255, 210, 0));
  s.Box(2, 22, 30, 30, MakeColor(40, 90, 220));
  for (int x = 2; x < 30; ++x) {
    // This builds the hill from one column per x. At x 12 the top is 14; at x 2 it is 19; at x 29
    // it is 22, an empty column that ends at the water.
    const int top = 14 + std::abs(x - 12) / 2;
    s.Box(x, top, x + 1, 22, MakeColor(40, 150, 40));
  }
  return s.Pack(24);
}

TBitmap TextIcon(double scale) {
  Sketch s = IconBase(kFrameGreen, scale);
  s.Box(8, 7, 24, 11, clRed);
  s.Box(14, 11, 18, 26, clRed);
  return s.Pack(24);
}

TBitmap EmptyIcon(double scale) { return IconBase(kFrameGreen, scale).Pack(24); }

namespace {

TBitmap DrawEmblem(double scale) {
  Sketch s(64, 64, MakeColor(192, 192, 192), scale);
  s.Box(6, 8, 32, 44, MakeColor(128, 64, 0));      // clipboard board
  s.Box(9, 13, 29, 41, clWhite);                   // its paper
  s.Box(13, 5, 25, 11, MakeColor(128, 128, 128));  // the clip
  for (int y = 18; y < 38; y += 5) s.Box(12, y, 26, y + 1, clBlack);
  // Nine vertical lines from x 30 to 38, each growing by a pixel at both ends every second step:
  // 30..36 at i 0, 26..40 at i 8.
  for (int i = 0; i < 9; ++i) s.Line(30 + i, 30 - i / 2, 30 + i, 36 + i / 2, clRed);  // arrow
  s.Box(24, 32, 32, 34, clRed);
  s.Box(36, 34, 60, 60, MakeColor(0, 0, 128));      // floppy disk
  s.Box(41, 34, 55, 43, MakeColor(192, 192, 192));  // shutter
  s.Box(40, 48, 56, 59, clWhite);                   // label
  s.Box(50, 35, 53, 42, MakeColor(0, 0, 128));
  return s.Pack(4);
}

}  // namespace

// Four windows show the emblem, all at the display's one scale: it is drawn once for that
// scale and copied after (windows are made on the one user-interface thread).
TBitmap Emblem(double scale) {
  // Zero and an empty bitmap mean nothing has been drawn yet. A call at another scale draws again
  // and replaces the kept copy.
  static double drawnScale = 0;
  static TBitmap drawn;
  if (drawn.GetEmpty() || drawnScale != scale) {
    drawn = DrawEmblem(scale);
    drawnScale = scale;
  }
  return drawn;
}

TBitmap MainWindowMiniature(double scale) {
  Sketch s(23, 20, MakeColor(186, 220, 226), scale);
  s.Box(0, 0, 23, 3, MakeColor(0, 0, 128));
  s.Frame(0, 0, 23, 20, MakeColor(64, 64, 64));
  s.Box(2, 6, 11, 18, clWhite);
  s.Box(12, 6, 21, 18, clWhite);
  s.Box(14, 4, 20, 5, clRed);
  return s.Pack(24);
}

TBitmap NewFolder(double scale) {
  Sketch s(22, 22, MakeColor(192, 192, 192), scale);
  s.Box(2, 7, 9, 9, MakeColor(200, 160, 0));
  s.Box(2, 9, 19, 19, MakeColor(255, 220, 60));
  s.Frame(2, 9, 19, 19, MakeColor(160, 120, 0));
  s.Line(17, 1, 17, 7, clWhite);
  s.Line(14, 4, 20, 4, clWhite);
  s.Line(15, 2, 19, 6, MakeColor(255, 255, 160));
  return s.Pack(24);
}

TBitmap Scissors(double scale) {
  Sketch s(21, 21, MakeColor(192, 192, 192), scale);
  s.Line(5, 2, 13, 14, MakeColor(64, 64, 64));
  s.Line(15, 2, 7, 14, MakeColor(64, 64, 64));
  s.Frame(3, 13, 9, 19, clRed);
  s.Frame(11, 13, 17, 19, clRed);
  return s.Pack(24);
}

TBitmap TwoDocuments(double scale) {
  Sketch s(20, 19, MakeColor(192, 192, 192), scale);
  s.Box(2, 1, 12, 13, clWhite);
  s.Frame(2, 1, 12, 13, clBlack);
  s.Box(8, 6, 18, 18, clWhite);
  s.Frame(8, 6, 18, 18, clBlack);
  for (int y = 9; y < 16; y += 2) s.Box(10, y, 16, y + 1, clNavy);
  return s.Pack(16);
}

TBitmap FloppyDisk(double scale) {
  Sketch s(21, 19, MakeColor(192, 192, 192), scale);
  s.Box(2, 1, 19, 18, MakeColor(0, 0, 128));
  s.Box(6, 1, 15, 7, MakeColor(192, 192, 192));
  s.Box(5, 10, 16, 18, clWhite);
  return s.Pack(16);
}

}  // namespace Artwork
