// The bitmap's own size rules: every bitmap the program makes stays within the one picture
// limit, and every scan line it hands out lies inside its pixels.
#include "imaging/bitmap.h"

#include <gtest/gtest.h>

#include <climits>

#include "imaging/exception.h"
#include "imaging/limits.h"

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
