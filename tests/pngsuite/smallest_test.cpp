// The smallest lossless PNG: for pictures of every kind, the form chosen, and the file as
// libpng reads it, pixel for pixel the picture that was given (its alpha included).
#include "png/smallest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "png/chunkihdr.h"
#include "png/pngobject.h"
#include "tests/pngsuite/libpng_oracle.h"

namespace {

using TPixel = std::function<std::uint32_t(int x, int y)>;  // 0xAARRGGBB

// A 32-bit picture with straight alpha (`alpha`), or a 24-bit one, of the pixels.
TBitmap Picture(int width, int height, bool alpha, const TPixel& pixel) {
  TBitmap b(width, height, alpha ? 32 : 24);
  b.Alpha = alpha;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = b.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
      std::uint8_t* p = row + x * (alpha ? 4 : 3);
      p[0] = static_cast<std::uint8_t>(c);
      p[1] = static_cast<std::uint8_t>(c >> 8);
      p[2] = static_cast<std::uint8_t>(c >> 16);
      if (alpha) p[3] = static_cast<std::uint8_t>(c >> 24);
    }
  }
  return b;
}

std::uint32_t Grey(std::uint32_t level) { return 0xFF000000u | level * 0x010101u; }

std::vector<std::uint8_t> Saved(const TBitmap& b) {
  TMemoryStream stream;
  EXPECT_TRUE(SaveSmallestPng(b, stream));
  return stream.Bytes();
}

OracleImage ReadBack(const std::vector<std::uint8_t>& file) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "memotray-smallest-test.png").string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  OracleImage image = ReadWithLibpng(path);
  std::filesystem::remove(path);
  return image;
}

// Every pixel of the file, as libpng reads it, is the picture's.
void ExpectSamePixels(const OracleImage& image, int width, int height, const TPixel& pixel,
                      const std::string& what) {
  ASSERT_EQ(image.width, static_cast<std::uint32_t>(width)) << what;
  ASSERT_EQ(image.height, static_cast<std::uint32_t>(height)) << what;
  int wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* s = &image.samples[(std::size_t(y) * width + x) * image.channels];
      const std::uint32_t alpha = image.channels == 4 ? s[3] : 0xFF;
      const std::uint32_t got = alpha << 24 | std::uint32_t{s[0]} << 16 | s[1] << 8 | s[2];
      if (got != pixel(x, y) && wrong++ < 3)
        ADD_FAILURE() << what << " at " << x << "," << y << ": " << std::hex << got << " not "
                      << pixel(x, y);
    }
}

// The bitmap the program's own reader gives, as libpng's reading: RGBA samples.
OracleImage OwnReading(const TBitmap& b) {
  OracleImage image;
  image.width = static_cast<std::uint32_t>(b.GetWidth());
  image.height = static_cast<std::uint32_t>(b.GetHeight());
  image.channels = 4;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(b.GetWidth()) * 3 + 4);
  for (int y = 0; y < b.GetHeight(); ++y) {
    if (!b.Alpha) b.RowInto(24, y, row.data());
    for (int x = 0; x < b.GetWidth(); ++x) {
      const std::uint8_t* p = b.Alpha ? b.ScanLine(y) + 4 * x : row.data() + 3 * x;
      image.samples.insert(image.samples.end(),
                           {p[2], p[1], p[0], static_cast<std::uint8_t>(b.Alpha ? p[3] : 255)});
    }
  }
  return image;
}

TEST(SmallestPng, EachKindOfPictureTakesItsLeastForm) {
  struct Case {
    const char* what;
    int width, height;
    bool alpha;
    TPixel pixel;
    std::uint8_t colorType, bitDepth;
  } cases[] = {
      {"black and white text", 13, 5, false,
       [](int x, int y) { return Grey((x * y) % 3 ? 0 : 255); }, COLOR_GRAYSCALE, 1},
      {"four greys of 2 bits", 9, 4, false, [](int x, int) { return Grey(85u * (x % 4)); },
       COLOR_GRAYSCALE, 2},
      {"greys of 4 bits", 7, 3, false, [](int x, int y) { return Grey(17u * ((x + y) % 16)); },
       COLOR_GRAYSCALE, 4},
      {"three greys off the 2-bit levels: a 2-bit palette", 5, 5, false,
       [](int x, int) { return Grey(10u + x % 3); }, COLOR_PALETTE, 2},
      {"every grey", 256, 2, false, [](int x, int) { return Grey(x); }, COLOR_GRAYSCALE, 8},
      {"two colours", 17, 3, false, [](int x, int) { return x % 2 ? 0xFF3366CCu : 0xFFFFFFFFu; },
       COLOR_PALETTE, 1},
      {"a dialog of 12 colours", 31, 7, false,
       [](int x, int y) { return 0xFF000000u | ((x + y) % 12) * 0x0A1408u; }, COLOR_PALETTE, 4},
      {"256 colours", 64, 4, false,
       [](int x, int y) { return 0xFF000000u | (x * 4 + y) * 0x010305u; }, COLOR_PALETTE, 8},
      {"257 colours", 257, 1, false, [](int x, int) { return 0xFF000000u | x * 0x000103u; },
       COLOR_RGB, 8},
      {"an opaque picture with an alpha channel", 300, 2, true,
       [](int x, int y) { return 0xFF000000u | (x * 0x010203u ^ y); }, COLOR_RGB, 8},
      {"icon: few colours, some transparent", 16, 16, true,
       [](int x, int y) {
         return x < 4 ? 0x00000000u : y < 4 ? 0x80FF0000u : 0xFF00FF00u + (x % 2);
       },
       COLOR_PALETTE, 2},
      {"transparent pixels keep their colours", 6, 2, true,
       [](int x, int) { return static_cast<std::uint32_t>(x) * 0x00112233u; }, COLOR_PALETTE, 4},
      {"grey with a soft edge", 300, 1, true,
       [](int x, int) { return static_cast<std::uint32_t>(x % 256) << 24 | 0x404040u; },
       COLOR_PALETTE, 8},
      {"grey with every alpha", 256, 3, true,
       [](int x, int y) { return static_cast<std::uint32_t>(x) << 24 | (y * 70u) * 0x010101u; },
       COLOR_GRAYSCALEALPHA, 8},
      {"a photo with alpha", 40, 30, true,
       [](int x, int y) { return static_cast<std::uint32_t>(x * 6) << 24 | (x * 7 + y * 911u); },
       COLOR_RGBALPHA, 8},
      {"one pixel", 1, 1, false, [](int, int) { return 0xFF123456u; }, COLOR_PALETTE, 1},
  };
  for (const Case& c : cases) {
    const TBitmap picture = Picture(c.width, c.height, c.alpha, c.pixel);
    const TPngForm form = SmallestForm(picture);
    EXPECT_EQ(form.colorType, c.colorType) << c.what;
    EXPECT_EQ(form.bitDepth, c.bitDepth) << c.what;
    const std::vector<std::uint8_t> file = Saved(picture);
    ASSERT_GT(file.size(), 26u) << c.what;
    EXPECT_EQ(file[24], c.bitDepth) << c.what;  // the IHDR's, as written
    EXPECT_EQ(file[25], c.colorType) << c.what;
    ExpectSamePixels(ReadBack(file), c.width, c.height, c.pixel, c.what);
    // The program's own reader shows the same picture.
    TPNGObject png;
    TMemoryStream stream(file);
    png.LoadFromStream(stream);
    ExpectSamePixels(OwnReading(png.AlphaBitmap()), c.width, c.height, c.pixel,
                     std::string(c.what) + ", read back");
  }
}

// A palette bitmap is looked at by its colours, not its table: 2 of its 256 entries in use make
// a 1-bit file.
TEST(SmallestPng, APaletteBitmapByTheColoursItUses) {
  TBitmap b(10, 3, 8);
  for (std::size_t i = 0; i < b.Colors.size(); ++i)
    b.Colors[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 7, 0};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 10; ++x) b.ScanLine(y)[x] = x % 2 ? 200 : 3;
  const TPngForm form = SmallestForm(b);
  EXPECT_EQ(form.colorType, COLOR_PALETTE);
  EXPECT_EQ(form.bitDepth, 1);
  const std::vector<std::uint8_t> file = Saved(b);
  ExpectSamePixels(
      ReadBack(file), 10, 3,
      [&](int x, int) {
        const TRGBQuad q = b.Colors[x % 2 ? 200 : 3];
        return 0xFF000000u | std::uint32_t{q.rgbRed} << 16 | q.rgbGreen << 8 | q.rgbBlue;
      },
      "palette bitmap");
}

// Left to the usual writer: a colour key, and an empty picture.
TEST(SmallestPng, WhatItLeavesToTheUsualWriter) {
  TBitmap keyed(4, 4, 24);
  keyed.Transparent = true;
  TMemoryStream stream;
  EXPECT_FALSE(SaveSmallestPng(keyed, stream));
  EXPECT_FALSE(SaveSmallestPng(TBitmap(), stream));
  EXPECT_EQ(stream.Size(), 0);
}

}  // namespace

namespace {

// Never larger than the usual writer's file (8-bit RGB or RGBA, Sub on every row), whatever the
// picture holds: small pictures written with every filter set, larger ones (past a megabyte of
// rows) with the set a sample of them picks.
TEST(SmallestPng, NoLargerThanTheUsualFile) {
  struct Case {
    const char* what;
    bool alpha;
    TPixel pixel;
  } cases[] = {
      {"a gradient", false, [](int x, int y) { return 0xFF000000u | (x * 0x010000u) | y; }},
      {"noise", false,
       [](int x, int y) { return 0xFF000000u | ((x * 2654435761u ^ y * 40503u) >> 8); }},
      {"flat panels and text", false,
       [](int x, int y) {
         return (y % 18 < 9 && (x * 7 + y) % 11 < 3) ? 0xFF1E1E1Eu : 0xFFF0F0F0u + (x / 200);
       }},
      {"soft alpha", true,
       [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 256) << 24 | 0x336699u; }},
  };
  const auto expectNoLarger = [](const TBitmap& picture, const std::string& what) {
    TMemoryStream usual;
    TPNGObject().SaveBitmap(picture, usual);
    EXPECT_LE(Saved(picture).size(), usual.Bytes().size()) << what;
  };
  for (const auto [width, height] : {std::pair{400, 300}, std::pair{700, 600}})
    for (const Case& c : cases)
      expectNoLarger(Picture(width, height, c.alpha, c.pixel),
                     c.what + (", " + std::to_string(width)));
  // A screenshot of a window showing a reduced picture of waves, which Sub on every row
  // compresses to about 1 % of its rows.
  const OracleImage shot = ReadWithLibpng(SCREENS_DIR "/viewer-reduced.png");
  expectNoLarger(Picture(static_cast<int>(shot.width), static_cast<int>(shot.height), false,
                         [&](int x, int y) {
                           const std::uint8_t* p =
                               shot.samples.data() + (std::size_t(y) * shot.width + x) * 3;
                           return 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
                         }),
                 "the screenshot");
}

}  // namespace
