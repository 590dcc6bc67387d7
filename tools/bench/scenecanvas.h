#pragma once
// The drawing surface the benchmark's screenshot scenes are painted on: 8-bit RGB, clipped,
// with filled boxes, gradients, soft shadows, small icons, a photo-like texture and
// anti-aliased text whose three channels are covered a third of a pixel apart.
#include <cstdint>
#include <vector>

struct Rgb {
  std::uint8_t r, g, b;
};

class SceneCanvas {
 public:
  SceneCanvas(int width, int height);

  void Fill(int x, int y, int w, int h, Rgb c);
  void Frame(int x, int y, int w, int h, Rgb c);
  // From `from` at the top (or left) edge to `to` at the bottom (or right) edge.
  void Gradient(int x, int y, int w, int h, Rgb from, Rgb to, bool vertical);
  // Darkens a band of `radius` pixels around the box, fading outwards.
  void Shadow(int x, int y, int w, int h, int radius);
  void Photo(int x, int y, int w, int h);
  // A 16-pixel icon in the given colour, shaded and outlined.
  void Icon(int x, int y, Rgb c);
  // Draws `chars` glyphs chosen by `seed` (with word gaps) from (x, baseline) and returns the
  // x after the last glyph. Monospaced: every glyph advances 7 pixels.
  int Text(int x, int baseline, std::uint32_t seed, int chars, Rgb ink);

  std::vector<std::uint8_t>& Pixels() { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::uint8_t* At(int x, int y) { return pixels_.data() + (std::size_t(y) * width_ + x) * 3; }
  void Glyph(int x, int baseline, int index, Rgb ink);

  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// The photo texture's colour at (x, y): smooth waves with a little grain.
void PhotoPixel(std::uint32_t x, std::uint32_t y, std::uint8_t* rgb);
// A well-mixed 32-bit hash, for choices that must be the same on every run.
std::uint32_t SceneHash(std::uint32_t v);
