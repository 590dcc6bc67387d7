// The drawing surface: filling and stretching stay inside the surface, whatever rectangle they
// are given, and every depth of picture is drawn with the colours it shows.
#include "imaging/canvas.h"

#include <gtest/gtest.h>

#include <string>

#include "imaging/bitmap.h"

namespace {

constexpr TCanvasColor kBack = 0x102030, kInk = 0xA0B0C0;

// The canvas as rows of '.' (background) and '#' (ink); anything else is '?'.
std::string Picture(const TCanvas& c) {
  std::string s;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x)
      s += c.Pixel(x, y) == kBack ? '.' : c.Pixel(x, y) == kInk ? '#' : '?';
    s += '\n';
  }
  return s;
}

TEST(Canvas, FillRectIsClippedToTheSurface) {
  struct Case {
    TRect r;
    const char* expected;
  } cases[] = {
      {{1, 1, 3, 2}, "....\n.##.\n...."},
      {{-5, -5, 2, 1}, "##..\n....\n...."},    // over the top-left corner
      {{3, 2, 99, 99}, "....\n....\n...#"},    // over the bottom-right corner
      {{-9, -9, 99, 99}, "####\n####\n####"},  // the whole surface and beyond
      {{2, 0, 2, 3}, "....\n....\n...."},      // no width
      {{3, 2, 1, 1}, "....\n....\n...."},      // turned around
      {{4, 0, 9, 3}, "....\n....\n...."},      // right of the surface
  };
  for (const Case& c : cases) {
    TCanvas canvas(4, 3, kBack);
    canvas.FillRect(c.r, kInk);
    EXPECT_EQ(Picture(canvas), std::string(c.expected) + "\n")
        << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
  }
}

TEST(Canvas, FilledPixelsHoldTheColourAndAZeroFourthByte) {
  TCanvas canvas(2, 1, 0xFFFFFF);
  canvas.FillRect(TRect{0, 0, 2, 1}, 0x123456);
  const std::uint8_t* p = canvas.Surface().ScanLine(0);
  EXPECT_EQ(std::vector<std::uint8_t>(p, p + 8),
            (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0, 0x12, 0x34, 0x56, 0}));
}

// A 3 x 2 picture of each depth, each pixel a different colour, drawn partly off the surface
// and doubled in size: each surface pixel shows the source pixel it falls on.
TEST(Canvas, StretchDrawReadsEveryDepthRowByRow) {
  const TCanvasColor colours[6] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x000000, 0x00FFFF};
  for (const int bits : {1, 4, 8, 16, 24, 32}) {
    TBitmap b(3, 2, bits);
    for (int i = 0; i < 6; ++i) {
      const int x = i % 3, y = i / 3;
      const TCanvasColor c = colours[i];
      const std::uint8_t r = c & 0xFF, g = (c >> 8) & 0xFF, bl = (c >> 16) & 0xFF;
      std::uint8_t* row = b.ScanLine(y);
      if (bits <= 8) {
        const int index = bits == 1 ? (i % 2) : i;  // two colours are all one bit holds
        b.Colors[static_cast<std::size_t>(index)] = TRGBQuad{bl, g, r, 0};
        const int perByte = 8 / bits, shift = (perByte - 1 - x % perByte) * bits;
        row[x / perByte] |= static_cast<std::uint8_t>(index << shift);
      } else if (bits == 16) {  // 5-5-5 with whole channels: 0 or 31
        const int v = ((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3);
        row[2 * x] = static_cast<std::uint8_t>(v),
                row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
      } else {
        std::uint8_t* p = row + x * (bits / 8);
        p[0] = bl, p[1] = g, p[2] = r;
      }
    }
    TCanvas canvas(5, 3, kBack);
    canvas.StretchDraw(TRect{-1, -1, 5, 3}, b);  // 6 x 4: each source pixel a 2 x 2 block
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        const int sx = (x + 1) / 2, sy = (y + 1) / 2;
        const TCanvasColor shown = BitmapPixel(b, sx, sy);
        EXPECT_EQ(canvas.Pixel(x, y), shown) << bits << " bits at " << x << "," << y;
        if (bits > 1) {
          EXPECT_EQ(shown, colours[sy * 3 + sx]) << bits << " bits at " << sx << "," << sy;
        }
      }
  }
}

}  // namespace
