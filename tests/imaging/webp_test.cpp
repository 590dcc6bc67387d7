// The WebP picture: written and read back, lossless to the last pixel (alpha and the colours
// under transparent pixels included) from every kind of bitmap, lossy with its alpha whole; and
// files that are no WebP picture refused with the format's error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "imaging/bitmap.h"
#include "imaging/exception.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"

namespace {

using TPixel = std::function<std::uint32_t(int x, int y)>;  // 0xAARRGGBB

// The bitmap's pixel as 0xAARRGGBB (opaque without `Alpha`).
std::uint32_t PixelOf(const TBitmap& b, int x, int y) {
  std::vector<std::uint8_t> row(static_cast<std::size_t>(b.GetWidth()) * 3 + 4);
  if (b.Alpha) {
    const std::uint8_t* p = b.ScanLine(y) + 4 * x;
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | p[1] << 8 | p[0];
  }
  b.RowInto(24, y, row.data());
  const std::uint8_t* p = row.data() + 3 * x;
  return 0xFF000000u | std::uint32_t{p[2]} << 16 | p[1] << 8 | p[0];
}

std::vector<std::uint8_t> Written(const TBitmap& b, bool lossless = true) {
  TWebPImage webp;
  webp.Lossless = lossless;
  webp.Assign(b);
  TMemoryStream out;
  webp.SaveToStream(out);
  return out.Bytes();
}

TBitmap ReadBack(const std::vector<std::uint8_t>& file, bool* alpha = nullptr) {
  TWebPImage webp;
  TMemoryStream in(file);
  webp.LoadFromStream(in);
  if (alpha) *alpha = webp.HasAlpha();
  TBitmap b;
  webp.AssignTo(b);
  return b;
}

TBitmap Filled(int width, int height, int bits, bool alpha, bool topDown, const TPixel& pixel) {
  TBitmap b(width, topDown ? -height : height, bits);
  b.Alpha = alpha;
  if (bits == 8) {
    for (int i = 0; i < 256; ++i)
      b.Colors[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 0,
                                               static_cast<std::uint8_t>(255 - i), 0};
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
      std::uint8_t* p = b.ScanLine(y) + x * (bits / 8);
      if (bits == 8) {
        p[0] = static_cast<std::uint8_t>(c);
        continue;
      }
      p[0] = static_cast<std::uint8_t>(c), p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c >> 16);
      if (bits == 32) p[3] = static_cast<std::uint8_t>(c >> 24);
    }
  return b;
}

TEST(WebP, LosslessKeepsEveryPixelOfEveryKindOfBitmap) {
  const TPixel gradient = [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x * 5) << 16 |
           static_cast<std::uint32_t>(y * 7) << 8 | static_cast<std::uint32_t>((x * y) & 0xFF);
  };
  struct Case {
    const char* what;
    int bits;
    bool alpha, topDown;
    TPixel pixel;
  } cases[] = {
      {"24 bits", 24, false, false, gradient},
      {"32 bits, the fourth byte meaning nothing", 32, false, false,
       [&](int x, int y) { return (gradient(x, y) & 0xFFFFFF) | 0x5A000000u; }},
      {"32 bits top-down", 32, false, true, gradient},
      {"alpha, and colours under transparent pixels", 32, true, false,
       [](int x, int y) {
         return static_cast<std::uint32_t>(x * 9 % 256) << 24 | static_cast<std::uint32_t>(y) << 8 |
                0x400000u;
       }},
      {"a palette bitmap", 8, false, false,
       [](int x, int y) { return static_cast<std::uint32_t>(x + y); }},
  };
  for (const Case& c : cases) {
    const TBitmap picture = Filled(29, 17, c.bits, c.alpha, c.topDown, c.pixel);
    bool alpha = false;
    const TBitmap back = ReadBack(Written(picture), &alpha);
    EXPECT_EQ(alpha, c.alpha) << c.what;
    ASSERT_EQ(back.GetWidth(), 29) << c.what;
    ASSERT_EQ(back.GetHeight(), 17) << c.what;
    EXPECT_EQ(back.Alpha, c.alpha) << c.what;
    int wrong = 0;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 29; ++x)
        if (PixelOf(back, x, y) != PixelOf(picture, x, y) && wrong++ < 3)
          ADD_FAILURE() << c.what << " at " << x << "," << y << ": " << std::hex
                        << PixelOf(back, x, y) << " not " << PixelOf(picture, x, y);
  }
}

// Lossy at quality 90: the colours near, the alpha exactly as it was.
TEST(WebP, LossyKeepsTheAlphaWhole) {
  const TBitmap picture = Filled(64, 48, 32, true, false, [](int x, int y) {
    return static_cast<std::uint32_t>((x * 4) & 0xFF) << 24 |
           (0x3060A0u + static_cast<std::uint32_t>(y));
  });
  const std::vector<std::uint8_t> lossy = Written(picture, false);
  const TBitmap back = ReadBack(lossy);
  ASSERT_TRUE(back.Alpha);
  int far = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t a = PixelOf(picture, x, y), b = PixelOf(back, x, y);
      ASSERT_EQ(a >> 24, b >> 24) << x << "," << y;
      if ((a >> 24) == 0) continue;
      for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24) ++far;
    }
  EXPECT_EQ(far, 0);
}

// What is no WebP picture is refused with the format's error, before any pixel (or, for a
// picture cut short, when its pixels are wanted); an empty stream is an empty picture.
TEST(WebP, WhatIsNoWebPPictureIsRefused) {
  const std::vector<std::uint8_t> good =
      Written(Filled(300, 200, 24, false, false, [](int x, int y) {
        return static_cast<std::uint32_t>(x * 131 ^ y * 71) * 2654435761u;
      }));
  const auto load = [](std::vector<std::uint8_t> bytes) {
    TWebPImage webp;
    TMemoryStream in(std::move(bytes));
    webp.LoadFromStream(in);
    TBitmap b;
    webp.AssignTo(b);
    return b;
  };
  std::vector<std::uint8_t> notWebP(good);
  notWebP[8] = 'X';  // "XEBP"
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> scrambled(good);
  for (std::size_t i = 40; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
  for (const auto& [what, bytes] :
       {std::pair{"not a WebP file", notWebP}, std::pair{"cut in half", cut},
        std::pair{"scrambled", scrambled},
        std::pair{"a header alone", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)}}) {
    try {
      load(bytes);
      ADD_FAILURE() << what << ": read";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(std::string(e.what()), SInvalidWebP) << what;
    }
  }
  TWebPImage empty;
  TMemoryStream nothing;
  empty.LoadFromStream(nothing);
  EXPECT_TRUE(empty.GetEmpty());
}

}  // namespace
