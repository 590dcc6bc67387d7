// The program's icon: an .ico of the emblem at the four sizes Windows shows, and the file in the
// source tree (which the resources take) still the one the program's artwork makes.
#include <gtest/gtest.h>

#include "forms/programicon.h"
#include "imaging/icofile.h"
#include "tests/common/readall.h"

namespace {

unsigned U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

TEST(ProgramIcon, HoldsTheEmblemAtFourSizes) {
  const std::vector<std::uint8_t> ico = ProgramIconFile();
  ASSERT_GE(ico.size(), 6u + 4 * 16);
  EXPECT_EQ(U16(ico, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(U16(ico, 4), 4u);
  const unsigned sizes[] = {16, 32, 48, 64};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico[entry], sizes[i]);
    EXPECT_EQ(ico[entry + 1], sizes[i]);
    const std::uint32_t length = U32(ico, entry + 8), offset = U32(ico, entry + 12);
    ASSERT_LE(offset + length, ico.size());
    // Each picture: a 40-byte header of twice the height, 32-bit colour rows, a 1-bit mask.
    EXPECT_EQ(U32(ico, offset), 40u);
    EXPECT_EQ(U32(ico, offset + 4), sizes[i]);
    EXPECT_EQ(U32(ico, offset + 8), 2 * sizes[i]);
    EXPECT_EQ(U16(ico, offset + 14), 32u);
    EXPECT_EQ(length, 40 + sizes[i] * sizes[i] * 4 + sizes[i] * ((sizes[i] + 31) / 32 * 4));
  }
}

TEST(ProgramIcon, TheResourceFileIsWhatTheArtworkMakes) {
  const std::vector<std::uint8_t> ico = ProgramIconFile();
  const std::string text = ReadAll(MEMOTRAY_ICON);
  const std::vector<std::uint8_t> file(text.begin(), text.end());
  EXPECT_TRUE(file == ico)
      << "platform/win32/memotray.ico differs from the artwork: remake it with "
         "build/native/tools/mkicon/mkicon platform/win32/memotray.ico";
}

TEST(IconFile, RefusesPicturesAWindowsIconCannotHold) {
  EXPECT_THROW(IconFileBytes({TBitmap(257, 16, 24)}), std::invalid_argument);
  EXPECT_THROW(IconFileBytes({TBitmap(0, 0, 24)}), std::invalid_argument);
}

}  // namespace
