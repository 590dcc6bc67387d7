// A picture with transparency between the codec and a bitmap of straight alpha: each kind of
// PNG transparency read out as alpha, and a bitmap with alpha written as an RGBA image.
#include <gtest/gtest.h>

#include <functional>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "png/chunkihdr.h"
#include "png/pngobject.h"
#include "tests/png/pixels.h"
#include "tests/png/pngfixture.h"

using namespace fixture;

namespace {

// The bitmap's pixel as red, green, blue, alpha.
Rgba AlphaPixel(const TBitmap& b, int x, int y) {
  // A 32-bit row holds four bytes per pixel in the order blue, green, red, alpha. The return swaps
  // the first and third bytes so the result lines up with the red, green, blue order of the
  // samples.
  const std::uint8_t* p = b.ScanLine(y) + 4 * x;
  return {p[2], p[1], p[0], p[3]};
}

// Each case encodes its samples with its options and loads the file. It then compares every pixel
// of AlphaBitmap with what the case's expected function works out from the same samples.
TEST(AlphaBitmap, EachTransparencyOfAFileBecomesStraightAlpha) {
  struct Case {
    const char* name;
    Samples samples;
    FileOptions options;
    std::function<Rgba(const Samples&, std::uint32_t, std::uint32_t)> expected;
  };
  Samples rgba = MakeSamples(7, 5, 8, 6, 1);
  Samples greyAlpha = MakeSamples(6, 3, 8, 4, 2);
  Samples palette = MakeSamples(5, 4, 8, 3, 3);
  // Taking each index modulo 3 keeps every pixel inside the three-entry palette set below, so no
  // pixel uses an index that has no colour.
  for (auto& v : palette.values) v %= 3;
  FileOptions paletteOptions;
  // Entry i is (10 + 30i, 20 + 30i, 30 + 30i), which the palette case's expected function
  // rebuilds; index 2, for example, gives (70, 80, 90).
  paletteOptions.plte = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  paletteOptions.extra = {Chunk("tRNS", {0, 128})};  // entry 2 stays opaque
  Samples keyed = MakeSamples(4, 4, 8, 2, 4);
  for (std::uint32_t i = 0; i < 3; ++i) keyed.values[i] = 7;  // the first pixel is the key
  FileOptions keyOptions;
  // For colour type 2 the tRNS chunk holds three 16-bit samples, here 7, 7, 7, the same value the
  // first pixel was given.
  keyOptions.extra = {Chunk("tRNS", {0, 7, 0, 7, 0, 7})};
  const Case cases[] = {
      {"RGBA", rgba, {},
       [](const Samples& s, std::uint32_t x, std::uint32_t y) {
         return Rgba{static_cast<std::uint8_t>(s.At(x, y, 0)), static_cast<std::uint8_t>(s.At(x, y, 1)),
                     static_cast<std::uint8_t>(s.At(x, y, 2)), static_cast<std::uint8_t>(s.At(x, y, 3))};
       }},
      {"grey with alpha", greyAlpha, {},
       [](const Samples& s, std::uint32_t x, std::uint32_t y) {
         const auto g = static_cast<std::uint8_t>(s.At(x, y, 0));
         return Rgba{g, g, g, static_cast<std::uint8_t>(s.At(x, y, 1))};
       }},
      {"palette with tRNS", palette, paletteOptions,
       [](const Samples& s, std::uint32_t x, std::uint32_t y) {
         const std::uint32_t i = s.At(x, y, 0);
         // The alphas for indices 0 and 1 are the tRNS bytes 0 and 128.
         const std::uint8_t alpha[3] = {0, 128, 255};
         return Rgba{static_cast<std::uint8_t>(10 + 30 * i), static_cast<std::uint8_t>(20 + 30 * i),
                     static_cast<std::uint8_t>(30 + 30 * i), alpha[i]};
       }},
      {"RGB with a key colour", keyed, keyOptions,
       [](const Samples& s, std::uint32_t x, std::uint32_t y) {
         const Rgba c{static_cast<std::uint8_t>(s.At(x, y, 0)), static_cast<std::uint8_t>(s.At(x, y, 1)),
                      static_cast<std::uint8_t>(s.At(x, y, 2)), 255};
         // Only a pixel equal to the key in all three channels turns transparent, and it keeps its
         // colour with alpha 0 rather than becoming black.
         return c[0] == 7 && c[1] == 7 && c[2] == 7 ? Rgba{7, 7, 7, 0} : c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto png = Load(EncodePng(c.samples, c.options));
    const TBitmap b = png->AlphaBitmap();
    // Every case here has transparency, so the bitmap must come back flagged as carrying alpha
    // before its fourth bytes are compared.
    ASSERT_TRUE(b.Alpha);
    for (std::uint32_t y = 0; y < c.samples.height; ++y)
      for (std::uint32_t x = 0; x < c.samples.width; ++x)
        ASSERT_EQ(AlphaPixel(b, static_cast<int>(x), static_cast<int>(y)), c.expected(c.samples, x, y))
            << x << "," << y;
  }
}

// A colour type 2 file without tRNS has nothing to turn into alpha, so AlphaBitmap gives back the
// same bytes as ImageBitmap with the alpha flag off.
TEST(AlphaBitmap, AnOpaqueFileGivesItsPlainBitmap) {
  const auto png = Load(EncodePng(MakeSamples(3, 3, 8, 2, 5), {}));
  const TBitmap b = png->AlphaBitmap();
  EXPECT_FALSE(b.Alpha);
  EXPECT_EQ(b.Bits, png->ImageBitmap().Bits);
}

TEST(AlphaBitmap, ABitmapWithAlphaIsWrittenAsRGBAAndReadBackTheSame) {
  TBitmap picture(3, 2, 32);
  // Bytes 37i + 11 are reduced modulo 256 by the cast. Because 37 is odd, all 24 bytes differ, so
  // a lost or reordered channel shows up.
  for (std::size_t i = 0; i < picture.Bits.size(); ++i)
    picture.Bits[i] = static_cast<std::uint8_t>(37 * i + 11);
  picture.Alpha = true;
  TPNGObject png;
  png.Assign(picture);
  // Setting Alpha on the bitmap is what selects the RGBA colour type.
  EXPECT_EQ(png.GetHeader().IHDRData.ColorType, COLOR_RGBALPHA);
  TMemoryStream file;
  png.SaveToStream(file);
  const auto back = Load(file.Bytes());
  // Equal bytes after a save and reload show that colour and alpha went through unchanged, with no
  // premultiplying of colour by alpha on the way.
  EXPECT_EQ(back->AlphaBitmap().Bits, picture.Bits);
}

TEST(AlphaBitmap, The32BitPictureWithoutAlphaStaysRGB) {
  TBitmap picture(2, 2, 32);
  picture.Bits.assign(picture.Bits.size(), 5);
  TPNGObject png;
  png.Assign(picture);
  // With the alpha flag off, the fourth byte of each pixel is not kept as alpha and the file is
  // plain RGB.
  EXPECT_EQ(png.GetHeader().IHDRData.ColorType, COLOR_RGB);
}

}  // namespace
