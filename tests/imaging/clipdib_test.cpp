// Packed DIBs as other programs hand them over: where the pixels start, what the fourth byte
// means (alpha mask, alpha bytes without a mask, all 0, premultiplied or straight), and the
// DIBV5 and the picture over white that the program hands back.
#include <gtest/gtest.h>

#include <string>

#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/exception.h"
#include "tests/common/dibbytes.h"

namespace {

using dibbytes::DibForm;
using dibbytes::MakeDib;
using dibbytes::Pixel;

// Four pixels (2 x 2) covering the cases: opaque, half transparent, invisible, and one whose
// colours a premultiplied pixel can hold (each at most its alpha after premultiplying).
const std::vector<Pixel> kStraight = {
    {255, 0, 0, 255}, {0, 255, 255, 128}, {0, 0, 0, 0}, {128, 64, 255, 192}};

TBitmap Read(const std::vector<std::uint8_t>& dib) { return ReadAlphaDib(dib.data(), dib.size()); }

Pixel At(const TBitmap& b, int x, int y) {
  const std::uint8_t* p = b.ScanLine(y) + 4 * x;
  return {p[0], p[1], p[2], p[3]};
}

std::string Show(const Pixel& p) {
  return std::to_string(p.b) + "," + std::to_string(p.g) + "," + std::to_string(p.r) + "," +
         std::to_string(p.a);
}

void ExpectPixels(const TBitmap& b, const std::vector<Pixel>& want) {
  ASSERT_EQ(b.BitsPerPixel(), 32);
  ASSERT_TRUE(b.Alpha);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Show(At(b, i % 2, i / 2)), Show(want[static_cast<std::size_t>(i)])) << "pixel " << i;
}

DibForm Straight(DibForm s) {
  s.width = 2, s.height = 2, s.pixels = kStraight;
  s.pixels[2] = {9, 9, 9, 0};  // colour under alpha 0: only a straight writer keeps it
  return s;
}

struct WriterCase {
  const char* name;
  DibForm form;
};

DibForm V5Bitfields(int wordsAfter) {
  DibForm s = Straight({});
  s.bitfields = true, s.alphaMask = 0xFF000000, s.wordsAfter = wordsAfter;
  return s;
}

DibForm Header40(int wordsAfter) {
  DibForm s = Straight({});
  s.headerSize = 40, s.bitfields = true, s.alphaMask = 0xFF000000, s.wordsAfter = wordsAfter;
  return s;
}

TEST(ClipboardDib, EveryWritersLayoutGivesTheSameStraightPixels) {
  std::vector<Pixel> want = kStraight;
  want[2] = {9, 9, 9, 0};
  DibForm topDown = V5Bitfields(0);
  topDown.topDown = true;
  DibForm padded = V5Bitfields(0);
  padded.padding = 8;
  DibForm noMask = Straight({});
  noMask.headerSize = 40;
  DibForm wineV5 = Straight({});  // derived from a 40-byte DIB: alpha mask 0, alpha bytes kept
  const WriterCase cases[] = {
      {"V5 BI_BITFIELDS, masks in the header only", V5Bitfields(0)},
      {"V5 BI_BITFIELDS, three mask words after it", V5Bitfields(3)},
      {"V5 BI_BITFIELDS, rows top-down", topDown},
      {"V5 BI_BITFIELDS, padding after the pixels", padded},
      {"40-byte header, three mask words", Header40(3)},
      {"40-byte header, four mask words (alpha)", Header40(4)},
      {"40-byte header BI_RGB, alpha bytes without a mask", noMask},
      {"V5 BI_RGB with alpha mask 0", wineV5},
  };
  for (const WriterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPixels(Read(MakeDib(c.form)), want);
  }
}

TEST(ClipboardDib, APremultipliedBrowserCopyIsDividedBack) {
  // Values chosen so that premultiplying and dividing back gives them again exactly.
  const std::vector<Pixel> straight = {
      {255, 0, 0, 255}, {0, 255, 255, 128}, {0, 0, 0, 0}, {255, 0, 255, 192}};
  ExpectPixels(Read(MakeDib(dibbytes::BrowserDib(2, 2, straight))), straight);
}

TEST(ClipboardDib, OneColourAboveItsAlphaMakesThePictureStraight) {
  // Premultiplied, these dark half-transparent pixels would be divided to twice their value.
  DibForm s = V5Bitfields(0);
  s.pixels = {{40, 40, 40, 128}, {40, 40, 40, 128}, {40, 40, 40, 128}, {200, 0, 0, 100}};
  const TBitmap b = Read(MakeDib(s));
  EXPECT_EQ(Show(At(b, 0, 0)), "40,40,40,128");
  s.pixels[3] = {50, 0, 0, 100};
  EXPECT_EQ(Show(At(Read(MakeDib(s)), 0, 0)), "80,80,80,128");
}

TEST(ClipboardDib, AlphaAllZeroOrAllOpaqueIsReadAsBefore) {
  for (const std::uint8_t alpha : {0, 255}) {
    SCOPED_TRACE(alpha);
    DibForm s = Straight({});
    s.headerSize = 40;
    for (Pixel& p : s.pixels) p.a = alpha;
    const std::vector<std::uint8_t> dib = MakeDib(s);
    const TBitmap alphaRead = Read(dib);
    const TBitmap plain = ReadPackedDib(dib.data(), dib.size());
    EXPECT_FALSE(alphaRead.Alpha);
    EXPECT_EQ(alphaRead.Bits, plain.Bits);
    EXPECT_EQ(alphaRead.BitsPerPixel(), 32);
  }
}

TEST(ClipboardDib, MasksOfAnotherLayoutWithoutAnAlphaMaskGiveNoAlpha) {
  DibForm s = Straight({});
  s.bitfields = true;
  s.masks[0] = 0x000000FF, s.masks[2] = 0x00FF0000;  // red and blue swapped
  const TBitmap b = Read(MakeDib(s));
  EXPECT_FALSE(b.Alpha);
}

TEST(ClipboardDib, DataThatIsNoDibIsRefused) {
  DibForm s = V5Bitfields(0);
  std::vector<std::uint8_t> dib = MakeDib(s);
  EXPECT_THROW(ReadPackedDib(dib.data(), 39), EInvalidGraphic);       // shorter than a header
  EXPECT_THROW(ReadPackedDib(dib.data(), 100), EInvalidGraphic);      // header cut
  EXPECT_THROW(ReadPackedDib(dib.data(), dib.size() - 1), EInvalidGraphic);  // a pixel short
  // A 40-byte header with BI_BITFIELDS and the data ending before its mask words: they are not
  // read past the end (found by the fuzzer under the sanitizers).
  std::vector<std::uint8_t> cut = MakeDib(Header40(3));
  cut.resize(42);
  EXPECT_THROW(ReadAlphaDib(cut.data(), cut.size()), EInvalidGraphic);
  dibbytes::Put32(dib, 4, 0x7FFFFFFF);  // a width no memory holds
  EXPECT_THROW(ReadAlphaDib(dib.data(), dib.size()), EInvalidGraphic);
}

TEST(ClipboardDib, TheProgramsOwnDibV5ReadsBackAsTheSamePicture) {
  TBitmap picture = Read(MakeDib(V5Bitfields(0)));
  const std::vector<std::uint8_t> dib = DibV5Of(picture);
  ASSERT_EQ(dib.size(), 124u + 16u);
  EXPECT_EQ(dib[0], 124);
  EXPECT_EQ(dib[16], 3);                          // BI_BITFIELDS, masks in the header
  EXPECT_EQ(dib[52] | dib[53] << 8 | dib[54] << 16 | dib[55] << 24, static_cast<int>(0xFF000000));
  const TBitmap back = Read(dib);
  EXPECT_EQ(back.Bits, picture.Bits);
}

TEST(ClipboardDib, AnOpaquePictureGoesIntoADibV5FullyOpaque) {
  TBitmap picture(1, 1, 32);
  picture.Bits = {1, 2, 3, 0};
  const std::vector<std::uint8_t> dib = DibV5Of(picture);
  EXPECT_EQ(std::vector<std::uint8_t>(dib.begin() + 124, dib.end()),
            (std::vector<std::uint8_t>{1, 2, 3, 255}));
}

TEST(ClipboardDib, APictureOverWhiteBlendsEachPixel) {
  const TBitmap over = OverColour(Read(MakeDib(V5Bitfields(0))), 0xFFFFFF);
  ASSERT_EQ(over.BitsPerPixel(), 24);
  auto rgb = [&](int x, int y) {
    const std::uint8_t* p = over.ScanLine(y) + 3 * x;
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
  };
  EXPECT_EQ(rgb(0, 0), "255,0,0");        // opaque: as it is
  EXPECT_EQ(rgb(1, 0), "127,255,255");    // half: halfway to white
  EXPECT_EQ(rgb(0, 1), "255,255,255");    // invisible: white, whatever its colour
  const TBitmap opaque(3, 2, 24);
  EXPECT_EQ(OverColour(opaque, 0xFFFFFF).Bits, opaque.Bits);
}

TEST(ClipboardDib, AThumbnailOverAColourTakesTheNearestPixels) {
  TBitmap picture(4, 2, 32);
  for (int x = 0; x < 4; ++x) {
    std::uint8_t* top = picture.ScanLine(0) + 4 * x;
    top[0] = static_cast<std::uint8_t>(x * 60), top[3] = x % 2 ? 0 : 255;  // blue, alpha
  }
  picture.Alpha = true;
  const TBitmap small = OverColour(picture, 0x000080, 2, 1);  // over dark red
  ASSERT_EQ(small.GetWidth(), 2);
  ASSERT_EQ(small.BitsPerPixel(), 24);
  const std::uint8_t* p = small.ScanLine(0);
  EXPECT_EQ(std::vector<int>(p, p + 6), (std::vector<int>{0, 0, 0, 120, 0, 0}));  // x 0 and 2

  // A picture without alpha is reduced alike, whatever its depth: its nearest pixels' colours.
  TBitmap palette(4, 2, 8);
  palette.Colors[7] = TRGBQuad{10, 20, 30, 0};
  palette.ScanLine(1)[2] = 7;
  const TBitmap reduced = OverColour(palette, 0x000080, 2, 1);
  ASSERT_EQ(reduced.BitsPerPixel(), 24);
  ASSERT_EQ(reduced.GetWidth(), 2);
  const std::uint8_t* r = reduced.ScanLine(0);
  EXPECT_EQ(std::vector<int>(r, r + 6), (std::vector<int>{0, 0, 0, 0, 0, 0}));  // row 0: entry 0
  const TBitmap lower = OverColour(palette, 0x000080, 2, 2);
  const std::uint8_t* l = lower.ScanLine(1);
  EXPECT_EQ(std::vector<int>(l, l + 6), (std::vector<int>{0, 0, 0, 10, 20, 30}));  // x 2 of row 1
}

}  // namespace
