/*
 * Implements the canvas: a zero-filled, hence black, buffer of width * height * 3 bytes, top row
 * first. Every drawing call clips to it, so boxes may lie partly or wholly off the canvas. Text
 * uses 64 glyphs generated once from SceneHash and kept in a static. Each glyph is a coverage map
 * sampled three times per pixel across, which Glyph blends per channel into colour fringes.
 * SceneHash and PhotoPixel depend only on their arguments, so scenes repeat exactly.
 */
#include "tools/bench/scenecanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A glyph cell is 7 by 14 pixels with its baseline 11 rows from the top, leaving 3 rows for
// descenders.
constexpr int kGlyphWidth = 7, kGlyphHeight = 14, kGlyphAscent = 11, kGlyphs = 64;

// Coverage (0..255) of a glyph cell sampled at three points per pixel across.
using GlyphMap = std::array<std::array<std::uint8_t, kGlyphWidth * 3>, kGlyphHeight>;

// The projection parameter t is clamped to the segment's ends, so stroke ends come out round.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Each glyph is two to four strokes between points of a small grid: lower-case height mostly,
// sometimes an ascender or a descender, like the letters of a small UI font.
GlyphMap MakeGlyph(int index) {
  static constexpr double xs[3] = {1.2, 3.5, 5.8};
  // Rows 1 to 3 hold most strokes. A start moves up to row 0 when its hash field is divisible by
  // 7, and an end moves down to row 4 when its field is divisible by 9.
  static constexpr double ys[5] = {1.5, 5.0, 8.0, 11.0, 13.0};
  std::uint32_t h = SceneHash(static_cast<std::uint32_t>(index) * 7919u + 17u);
  // Two to four strokes, within seg's room for four.
  const int strokes = 2 + static_cast<int>(h % 3);
  double seg[4][4];
  for (int s = 0; s < strokes; ++s) {
    h = SceneHash(h);
    const int row0 = 1 + static_cast<int>(h % 3), row1 = 1 + static_cast<int>((h >> 4) % 3);
    seg[s][0] = xs[(h >> 8) % 3], seg[s][1] = ys[(h >> 12) % 7 == 0 ? 0 : row0];
    seg[s][2] = xs[(h >> 16) % 3], seg[s][3] = ys[(h >> 20) % 9 == 0 ? 4 : row1];
    if (seg[s][0] == seg[s][2] && seg[s][1] == seg[s][3]) seg[s][3] = ys[3];
  }
  GlyphMap map{};
  for (int y = 0; y < kGlyphHeight; ++y)
    for (int sx = 0; sx < kGlyphWidth * 3; ++sx) {
      double d = 9;
      for (int s = 0; s < strokes; ++s)
        d = std::min(d, SegmentDistance((sx + 0.5) / 3, y + 0.5, seg[s][0], seg[s][1], seg[s][2],
                                        seg[s][3]));
      // Coverage is full within 0.05 pixels of a stroke and falls linearly to zero at 1.05; a
      // sample 0.55 away gets 0.5, stored as 127.
      map[y][sx] = static_cast<std::uint8_t>(std::clamp(1.05 - d, 0.0, 1.0) * 255);
    }
  return map;
}

const std::array<GlyphMap, kGlyphs>& Glyphs() {
  // Built on the first call and reused afterwards, since a function-local static is initialised
  // once.
  static const std::array<GlyphMap, kGlyphs> glyphs = [] {
    std::array<GlyphMap, kGlyphs> g;
    for (int i = 0; i < kGlyphs; ++i) g[i] = MakeGlyph(i);
    return g;
  }();
  return glyphs;
}

// Rounded linear blend: coverage 0 gives under and 255 gives over. Under 0, over 255 at coverage
// 128 gives (32640 + 127) / 255 = 128.
std::uint8_t Mix(std::uint8_t under, std::uint8_t over, int coverage) {
  return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
}

}  // namespace

std::uint32_t SceneHash(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352du;
  v ^= v >> 15;
  v *= 0x846ca68bu;
  return v ^ (v >> 16);
}

void PhotoPixel(std::uint32_t x, std::uint32_t y, std::uint8_t* p) {
  std::uint32_t s = x * 73856093u ^ y * 19349663u;
  s ^= s >> 13;
  s *= 0x5bd1e995u;
  const int grain = static_cast<int>((s >> 24) % 9) - 4;
  for (int c = 0; c < 3; ++c) {
    // v stays within 28..228, so with grain of -4 to 4 the clamp leaves it unchanged.
    const double v = 128 + 60 * std::sin(x / (37.0 + c * 11)) * std::cos(y / (53.0 - c * 7)) +
                     40 * std::sin((x + y) / (211.0 + c * 31));
    p[c] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(v) + grain, 0, 255));
  }
}

SceneCanvas::SceneCanvas(int width, int height)
    : width_(width), height_(height), pixels_(std::size_t(width) * height * 3) {}

void SceneCanvas::Fill(int x, int y, int w, int h, Rgb c) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
      std::uint8_t* p = At(i, j);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
}

void SceneCanvas::Frame(int x, int y, int w, int h, Rgb c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

void SceneCanvas::Gradient(int x, int y, int w, int h, Rgb from, Rgb to, bool vertical) {
  // span is at least 1, so a one-pixel extent never divides by zero. t runs from 0 at the first
  // row or column to 255 at the last; h = 13 gives t = 127 at row 6. It is measured from the
  // unclipped box, so clipping doesn't shift the ramp.
  const int span = std::max((vertical ? h : w) - 1, 1);
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
      const int t = (vertical ? j - y : i - x) * 255 / span;
      std::uint8_t* p = At(i, j);
      p[0] = Mix(from.r, to.r, t), p[1] = Mix(from.g, to.g, t), p[2] = Mix(from.b, to.b, t);
    }
}

void SceneCanvas::Shadow(int x, int y, int w, int h, int radius) {
  for (int j = std::max(y - radius, 0); j < std::min(y + h + radius, height_); ++j)
    for (int i = std::max(x - radius, 0); i < std::min(x + w + radius, width_); ++i) {
      const int dx = std::max({x - i, i - (x + w - 1), 0});
      const int dy = std::max({y - j, j - (y + h - 1), 0});
      // d is the distance outside the box along the farther axis, and pixels inside are skipped.
      // With radius 14 the darkening is 83 at d = 1 and 0 at d = 14.
      const int d = std::max(dx, dy);
      if (d == 0) continue;
      const int darken = 90 * (radius - d) / radius;
      std::uint8_t* p = At(i, j);
      for (int c = 0; c < 3; ++c) p[c] = Mix(p[c], 0, std::max(darken, 0));
    }
}

void SceneCanvas::Photo(int x, int y, int w, int h) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i)
      PhotoPixel(static_cast<std::uint32_t>(i - x), static_cast<std::uint32_t>(j - y), At(i, j));
}

void SceneCanvas::Icon(int x, int y, Rgb c) {
  // The face runs from the colour moved 110/255 toward white down to the colour itself. It sits
  // inside a 16-by-15 outline darkened 100/255, spanning y + 1 to y + 15.
  const Rgb light{Mix(c.r, 255, 110), Mix(c.g, 255, 110), Mix(c.b, 255, 110)};
  Gradient(x + 1, y + 2, 14, 13, light, c, true);
  Frame(x, y + 1, 16, 15, Rgb{Mix(c.r, 0, 100), Mix(c.g, 0, 100), Mix(c.b, 0, 100)});
}

void SceneCanvas::Glyph(int x, int baseline, int index, Rgb ink) {
  const GlyphMap& map = Glyphs()[index];
  const std::uint8_t inks[3] = {ink.r, ink.g, ink.b};
  for (int y = 0; y < kGlyphHeight; ++y) {
    // The top glyph row lands kGlyphAscent above the baseline; rows and columns off the canvas are
    // skipped one by one.
    const int py = baseline - kGlyphAscent + y;
    if (py < 0 || py >= height_) continue;
    for (int gx = 0; gx < kGlyphWidth; ++gx) {
      if (x + gx < 0 || x + gx >= width_) continue;
      std::uint8_t* p = At(x + gx, py);
      for (int c = 0; c < 3; ++c) {
        // Each channel sees the strokes a third of a pixel further right, smoothed over its
        // neighbours: the colour fringes of sub-pixel text.
        const int s = gx * 3 + c;
        // Neighbouring samples weigh 1, 2, 1, so full coverage gives 4 * 255 / 4 = 255. Channel c
        // of pixel gx reads sub-sample gx * 3 + c: red the left third, blue the right.
        int cov = 2 * map[y][s];
        if (s > 0) cov += map[y][s - 1];
        if (s + 1 < kGlyphWidth * 3) cov += map[y][s + 1];
        p[c] = Mix(p[c], inks[c], cov / 4);
      }
    }
  }
}

int SceneCanvas::Text(int x, int baseline, std::uint32_t seed, int chars, Rgb ink) {
  std::uint32_t h = SceneHash(seed);
  // word counts glyphs left before a blank: starting from 2, two glyphs are drawn, then a cell is
  // left blank while a new count of 2 to 9 is picked. Blank cells still advance 7 pixels and count
  // in the returned x.
  int word = 2 + static_cast<int>(h % 8);
  for (int i = 0; i < chars; ++i, x += kGlyphWidth) {
    h = SceneHash(h + static_cast<std::uint32_t>(i));
    if (word-- == 0) {
      word = 2 + static_cast<int>(h % 8);
      continue;  // a space
    }
    Glyph(x, baseline, static_cast<int>(h % kGlyphs), ink);
  }
  return x;
}
