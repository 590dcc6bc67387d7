#pragma once
// Packed DIBs as other programs put them on the clipboard, made byte by byte for tests, fuzz
// seeds and the test program that copies like another program: the header of a chosen size,
// BI_RGB or BI_BITFIELDS, masks in the header or as words after it, pixels given top row first.
#include <cstdint>
#include <vector>

namespace dibbytes {

struct Pixel {
  std::uint8_t b, g, r, a;
};

struct DibForm {
  std::uint32_t headerSize = 124;  // 40, 52, 56, 108 or 124
  int width = 0, height = 0;       // height as the pixels are given (rows from the top)
  bool topDown = false;            // stored with a negative height
  bool bitfields = false;
  std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};  // red, green, blue
  std::uint32_t alphaMask = 0;     // in a header of 56 bytes or more
  int wordsAfter = 0;              // mask words written after the header (3 or 4)
  int padding = 0;                 // bytes after the pixels
  std::vector<Pixel> pixels;       // width x height, top row first
};

inline void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The DIB: 32 bits per pixel, each pixel's bytes blue, green, red, alpha (masks other than the
// usual ones are for the header only: the pixels are written as given).
inline std::vector<std::uint8_t> MakeDib(const DibForm& s) {
  const std::size_t row = std::size_t{4} * s.width;
  const std::size_t head = s.headerSize + 4 * static_cast<std::size_t>(s.wordsAfter);
  std::vector<std::uint8_t> b(head + row * s.height + s.padding, 0);
  Put32(b, 0, s.headerSize);
  Put32(b, 4, static_cast<std::uint32_t>(s.width));
  Put32(b, 8, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height));
  b[12] = 1, b[14] = 32;
  Put32(b, 16, s.bitfields ? 3 : 0);
  Put32(b, 20, static_cast<std::uint32_t>(row * s.height));
  if (s.headerSize >= 52)
    for (int i = 0; i < 3; ++i) Put32(b, 40 + 4 * i, s.masks[i]);
  if (s.headerSize >= 56) Put32(b, 52, s.alphaMask);
  for (int i = 0; i < s.wordsAfter; ++i)
    Put32(b, s.headerSize + 4 * i, i < 3 ? s.masks[i] : s.alphaMask);
  for (int y = 0; y < s.height; ++y) {
    const int stored = s.topDown ? y : s.height - 1 - y;
    for (int x = 0; x < s.width; ++x) {
      const Pixel& p = s.pixels[static_cast<std::size_t>(y) * s.width + x];
      std::uint8_t* out = &b[head + row * stored + 4 * x];
      out[0] = p.b, out[1] = p.g, out[2] = p.r, out[3] = p.a;
    }
  }
  return b;
}

// A browser's copy: a V5 header, BI_RGB, alpha mask 0xFF000000, rows bottom-up, premultiplied.
inline DibForm BrowserDib(int width, int height, const std::vector<Pixel>& straight) {
  DibForm s;
  s.width = width, s.height = height, s.alphaMask = 0xFF000000;
  for (const Pixel& p : straight) {
    auto pre = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * p.a + 127) / 255); };
    s.pixels.push_back({pre(p.b), pre(p.g), pre(p.r), p.a});
  }
  return s;
}

}  // namespace dibbytes
