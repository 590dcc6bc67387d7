// Converting unfiltered 8-bit truecolour rows into the image buffer's blue-green-red rows and
// alpha plane, and image rows back into file rows when saving, for every row length around
// the widths the vector loops take in their steps, with and without gamma, and for the columns
// of an Adam7 pass. Guard bytes after each row catch a loop that writes past it.
#include "png/rowconvert.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "png/chunkihdr.h"
#include "png/rowencode.h"

namespace {

using Row = std::vector<std::uint8_t>;
constexpr std::uint8_t kGuard = 0xA5;
constexpr std::size_t kSlack = 16;

struct Converted {
  Row image, alpha;
};

// What the format asks: pixel x of the file row goes to column start + x * step, colours
// reversed and through the gamma table, alpha unchanged.
Converted Expected(const Row& src, std::size_t channels, std::uint32_t count, std::uint32_t start,
                   std::uint32_t step, const std::uint8_t* gamma, std::uint32_t width) {
  Converted out{Row(width * 3 + kSlack, kGuard), Row(width + kSlack, kGuard)};
  for (std::uint32_t x = 0; x < count; ++x) {
    const std::uint8_t* p = &src[x * channels];
    const std::uint32_t col = start + x * step;
    for (int c = 0; c < 3; ++c) out.image[col * 3 + c] = gamma[p[2 - c]];
    if (channels == 4) out.alpha[col] = p[3];
  }
  return out;
}

TEST(RowConvert, TruecolourRowsOfEveryShortLengthAndTheirTails) {
  std::mt19937 random(11);
  std::uint8_t identity[256], darker[256];
  for (int i = 0; i < 256; ++i) identity[i] = static_cast<std::uint8_t>(i), darker[i] = i / 2;
  for (std::uint8_t colorType : {COLOR_RGB, COLOR_RGBALPHA}) {
    const std::size_t channels = colorType == COLOR_RGB ? 3 : 4;
    const TRowConverter convert = RowConverterFor(colorType, 8);
    for (const std::uint8_t* gamma : {identity, darker}) {
      const TRowConvertContext ctx{gamma, gamma == identity};
      for (std::uint32_t count = 1; count <= 41; ++count) {
        for (const auto& [start, step] : {std::pair{0u, 1u}, {1u, 2u}, {4u, 8u}}) {
          const std::uint32_t width = start + (count - 1) * step + 1;
          Row src(count * channels);
          for (auto& v : src) v = static_cast<std::uint8_t>(random());
          Converted got{Row(width * 3 + kSlack, kGuard), Row(width + kSlack, kGuard)};
          convert(ctx, src.data(), got.image.data(), got.alpha.data(), count, start, step);
          const Converted want = Expected(src, channels, count, start, step, gamma, width);
          EXPECT_EQ(got.image, want.image) << "type " << int(colorType) << " pixels " << count
                                           << " start " << start << " step " << step;
          if (channels == 4) {
            EXPECT_EQ(got.alpha, want.alpha) << "pixels " << count;
          }
        }
      }
    }
  }
}

// The other way: an image row (blue, green, red) written as the file's red, green, blue.
TEST(RowConvert, ImageRowsBecomeRgbFileRowsOfEveryLength) {
  std::mt19937 random(12);
  const TRowEncoder encode = RowEncoderFor(COLOR_RGB, 8, true);
  for (std::uint32_t count = 1; count <= 41; ++count) {
    for (const auto& [start, step] : {std::pair{0u, 1u}, {1u, 2u}, {4u, 8u}}) {
      const std::uint32_t width = start + (count - 1) * step + 1;
      Row image(width * 3);
      for (auto& v : image) v = static_cast<std::uint8_t>(random());
      Row got(count * 3 + kSlack, kGuard), want(count * 3 + kSlack, kGuard);
      encode(nullptr, image.data(), nullptr, got.data(), count, start, step);
      for (std::uint32_t x = 0; x < count; ++x)
        for (int c = 0; c < 3; ++c) want[x * 3 + c] = image[(start + x * step) * 3 + 2 - c];
      EXPECT_EQ(got, want) << "pixels " << count << " start " << start << " step " << step;
    }
  }
}

}  // namespace
