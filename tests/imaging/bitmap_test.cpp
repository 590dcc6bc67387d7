// The bitmap's own size rules: every bitmap the program makes stays within the one picture
// limit, and every scan line it hands out lies inside its pixels.
#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <climits>

#include "imaging/canvas.h"
#include "imaging/exception.h"
#include "imaging/limits.h"
#include "imaging/maskfield.h"

namespace {

TEST(Bitmap, SizesBeyondThePictureLimitAreOutOfMemory) {
  struct Case {
    int width, height, bits;
  } cases[] = {
      {1 << 30, 1, 32},       // one row of 4 GiB: its row size would wrap to 0 in 32 bits
      {1 << 30, 0, 32},       // no rows, but a row no scan line could address
      {INT_MAX, 5, 1},        // five rows of 256 MiB
      {16384, 16385, 32},     // one row past 1 GiB
      {65535, 65535, 24},     // 12 GiB
      {100000, -100000, 16},  // top-down
  };
  for (const Case& c : cases) {
    try {
      TBitmap b(c.width, c.height, c.bits);
      ADD_FAILURE() << c.width << "x" << c.height << "x" << c.bits << " was made";
    } catch (const EOutOfMemory& e) {
      EXPECT_STREQ(e.what(), SOutOfMemory);
    }
  }
}

TEST(Bitmap, FormatsItDoesNotHaveAreRefused) {
  EXPECT_THROW(TBitmap(-1, 1, 24), EInvalidGraphicOperation);
  EXPECT_THROW(TBitmap(1, INT_MIN, 24), EInvalidGraphicOperation);
  for (int bits : {0, 2, 3, 12, 48, 64})
    EXPECT_THROW(TBitmap(1, 1, bits), EInvalidGraphicOperation);
}

TEST(Bitmap, ScanLinesLieInsideThePixels) {
  for (int height : {3, -3}) {
    TBitmap b(5, height, 24);
    ASSERT_EQ(b.Bits.size(), 16u * 3);
    EXPECT_EQ(b.RowBytes(), 16u);
    const std::uint8_t* first = b.Bits.data();
    for (int y = 0; y < 3; ++y) {
      EXPECT_GE(b.ScanLine(y), first);
      EXPECT_LE(b.ScanLine(y) + b.RowBytes(), first + b.Bits.size());
    }
    // Bottom-up rows put the top row last; top-down rows first.
    EXPECT_EQ(b.ScanLine(0), height > 0 ? first + 32 : first);
  }
}

TEST(Bitmap, ResizingIsCheckedToo) {
  TBitmap b(4, 4, 32);
  EXPECT_THROW(b.SetWidth(1 << 30), EOutOfMemory);
  EXPECT_EQ(b.GetWidth(), 4);  // nothing changed
  EXPECT_EQ(b.Bits.size(), 64u);
}

}  // namespace

// A masked pixel reads the same whether it is drawn or saved: one reading of a mask for
// contiguous fields of 5 and 6 bits, fields wider than 8 bits and fields with gaps (these were
// read as 0x7e drawn and 0xff saved, and 5- and 6-bit fields differed by one).
TEST(Bitmap, MaskedPixelsReadTheSameDrawnAndSaved) {
  const struct {
    int bits;
    std::uint32_t red, green, blue;
  } layouts[] = {{16, 0xF800, 0x07E0, 0x001F},
                 {16, 0x7C00, 0x03E0, 0x001F},
                 {32, 0xFFC00000, 0x003FF800, 0x000007FF},
                 {32, 0x0F0F0000, 0x0000F0F0, 0x00000F0F},
                 {32, 0x00FF0000, 0x0000FF00, 0x000000FF},
                 {16, 0xA000, 0x0500, 0x00FF}};
  const std::uint32_t values[] = {0x00000000, 0xFFFFFFFF, 0x12345678,
                                  0x9ABCDEF0, 0x0000F81E, 0x7E7E7E7E};
  for (const auto& l : layouts) {
    TBitmap b(6, 1, l.bits);
    b.Masks[0] = l.red, b.Masks[1] = l.green, b.Masks[2] = l.blue;
    for (int x = 0; x < 6; ++x)
      for (int i = 0; i < l.bits / 8; ++i)
        b.ScanLine(0)[x * (l.bits / 8) + i] = static_cast<std::uint8_t>(values[x] >> (8 * i));
    const std::vector<std::uint8_t> saved = b.BottomUpPixels(24);
    TCanvas drawn(6, 1);
    drawn.StretchDraw(TRect{0, 0, 6, 1}, b);
    for (int x = 0; x < 6; ++x) {
      const std::uint32_t s =
          saved[3 * x + 2] | (saved[3 * x + 1] << 8) | (std::uint32_t{saved[3 * x]} << 16);
      EXPECT_EQ(drawn.Pixel(x, 0), s) << l.bits << " bits, masks " << std::hex << l.red << " "
                                      << l.green << " " << l.blue << ", value " << values[x];
    }
  }
  // 5 bits 11110 are 11110111, as the system reads 5-5-5.
  EXPECT_EQ(MaskedChannel(0x1E, 0x1F), 0xF7);
  // A field with gaps reads the bits under the mask in order: 0x0F0F0000 over 0x12345678
  // gathers 0010 and 0100, 00100100.
  EXPECT_EQ(MaskedChannel(0x12345678, 0x0F0F0000), 0x24);
  EXPECT_EQ(MaskedChannel(0xFFFFFFFF, 0), 0);
}

namespace {

// The clipboard's 32-bit rows packed into 24-bit ones, for every width around the four-pixel
// steps of the vector loop: each pixel's three bytes in place, rows stored bottom-up, and the
// padding at each row's end left zero.
TEST(Bitmap, ThirtyTwoBitRowsPackIntoTwentyFourOfEveryWidth) {
  for (int width = 1; width <= 23; ++width) {
    TBitmap b(width, 3, 32);
    for (int y = 0; y < 3; ++y)
      for (int i = 0; i < width * 4; ++i)
        b.ScanLine(y)[i] = static_cast<std::uint8_t>(y * 101 + i * 7 + 1);
    const std::vector<std::uint8_t> out = b.BottomUpPixels(24);
    const int stride = (width * 3 + 3) / 4 * 4;
    ASSERT_EQ(out.size(), std::size_t(stride) * 3);
    std::vector<std::uint8_t> want(out.size(), 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) want[(2 - y) * stride + x * 3 + c] = b.ScanLine(y)[x * 4 + c];
    EXPECT_EQ(out, want) << "width " << width;
  }
}

}  // namespace
