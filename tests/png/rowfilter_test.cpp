// Undoing the row filters against the format's definition, written out byte by byte here, on
// random rows for every pixel size the decoder uses (the vector loops and the portable ones).
#include "png/rowfilter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "png/rowfilter_encode.h"
#include "png/rowfilter_sse2.h"

namespace {

using Row = std::vector<std::uint8_t>;

int Predict(int type, int a, int b, int c) {
  switch (type) {
    case 1:
      return a;
    case 2:
      return b;
    case 3:
      return (a + b) / 2;
    case 4: {
      const int p = a + b - c;
      const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      if (pa <= pb && pa <= pc) return a;
      return pb <= pc ? b : c;
    }
    default:
      return 0;
  }
}

Row Reference(int type, const Row& filtered, const Row& previous, std::size_t bpp) {
  Row out(filtered.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int a = i >= bpp ? out[i - bpp] : 0;
    const int c = i >= bpp ? previous[i - bpp] : 0;
    out[i] = static_cast<std::uint8_t>(filtered[i] + Predict(type, a, previous[i], c));
  }
  return out;
}

TEST(RowFilter, EveryTypeAndPixelSizeMatchesTheDefinition) {
  std::mt19937 random(7);
  for (std::size_t bpp : {1u, 2u, 3u, 4u, 6u, 8u}) {
    for (std::size_t pixels : {1u, 2u, 5u, 64u, 333u}) {
      for (int type = 0; type <= 4; ++type) {
        Row filtered(bpp * pixels), previous(bpp * pixels);
        for (auto& v : filtered) v = static_cast<std::uint8_t>(random());
        for (auto& v : previous) v = static_cast<std::uint8_t>(random());
        Row row = filtered;
        UnfilterRow(static_cast<std::uint8_t>(type), row.data(), previous.data(), row.size(), bpp);
        EXPECT_EQ(row, Reference(type, filtered, previous, bpp))
            << "bpp " << bpp << " pixels " << pixels << " type " << type;
      }
    }
  }
}

// Ties between the Paeth distances and sums that wrap past 255 are where a wide loop goes wrong.
TEST(RowFilter, PaethTiesAndWrapAround) {
  const Row previous = {0, 255, 128, 10, 200, 255, 0, 128, 20, 40, 255, 255};
  const Row filtered = {255, 1, 128, 0, 100, 255, 255, 128, 5, 0, 1, 255};
  for (std::size_t bpp : {3u, 4u}) {
    for (int type : {3, 4}) {
      Row row = filtered;
      UnfilterRow(static_cast<std::uint8_t>(type), row.data(), previous.data(), row.size(), bpp);
      EXPECT_EQ(row, Reference(type, filtered, previous, bpp)) << "bpp " << bpp << " type " << type;
    }
  }
}

}  // namespace

namespace {

// Every (a, b, c) of the Paeth predictor, for each pixel size with its own loop: pixel 2k holds
// a (decoded) and c (above), pixel 2k + 1 has b above it, so pixel 2k + 1 sees exactly that
// triple. Each channel walks the triples in its own order, so lanes that are mixed up show.
TEST(RowFilter, PaethOfEveryTripleMatchesTheDefinition) {
  for (std::size_t bpp : {1u, 3u, 4u}) {
    for (int a = 0; a < 256; ++a) {
      const std::size_t pixels = 2 * 65536;
      Row decoded(pixels * bpp), previous(pixels * bpp);
      for (std::size_t k = 0; k < 65536; ++k)
        for (std::size_t ch = 0; ch < bpp; ++ch) {
          const std::size_t first = 2 * k * bpp + ch, second = first + bpp;
          decoded[first] = static_cast<std::uint8_t>(a + 37 * ch);
          previous[first] = static_cast<std::uint8_t>(k + 5 * ch);           // c
          previous[second] = static_cast<std::uint8_t>((k >> 8) + 11 * ch);  // b
          decoded[second] = static_cast<std::uint8_t>(k * 7 + ch);
        }
      Row filtered(decoded.size());
      for (std::size_t i = 0; i < decoded.size(); ++i) {
        const int left = i >= bpp ? decoded[i - bpp] : 0;
        const int corner = i >= bpp ? previous[i - bpp] : 0;
        filtered[i] = static_cast<std::uint8_t>(decoded[i] - Predict(4, left, previous[i], corner));
      }
      UnfilterRow(4, filtered.data(), previous.data(), filtered.size(), bpp);
      ASSERT_EQ(filtered, decoded) << "bpp " << bpp << " a " << a;
    }
  }
}

}  // namespace

#if defined(PNG_HAVE_SSE2_FILTERS)
namespace {

Row SwapRedAndBlue(Row row) {
  for (std::size_t i = 0; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
  return row;
}

// An RGB row unfiltered straight into the image's blue-green-red order equals the row
// unfiltered by the definition and then turned around, for every type (6 and above as 0) and
// every short length around the vector loops' steps.
TEST(RowFilter, RgbRowsUnfilteredIntoBlueGreenRed) {
  std::mt19937 random(5);
  for (std::size_t pixels : {1u, 2u, 5u, 16u, 17u, 18u, 19u, 20u, 33u, 34u, 35u, 41u, 333u}) {
    for (int type = 0; type <= 5; ++type) {
      Row filtered(3 * pixels), previous(3 * pixels);
      for (auto& v : filtered) v = static_cast<std::uint8_t>(random());
      for (auto& v : previous) v = static_cast<std::uint8_t>(random());
      const Row above = SwapRedAndBlue(previous);
      Row out(3 * pixels + 16, 0xA5);
      UnfilterRgbToBgrSse2(static_cast<std::uint8_t>(type), filtered.data(), above.data(),
                           out.data(), filtered.size());
      Row want = SwapRedAndBlue(Reference(type, filtered, previous, 3));
      want.resize(out.size(), 0xA5);
      EXPECT_EQ(out, want) << "pixels " << pixels << " type " << type;
    }
  }
}

}  // namespace
#endif

#if defined(PNG_HAVE_SSE2_FILTERS)
namespace {

// An RGBA row unfiltered straight into the image's layout (blue, green, red in the row, alpha
// in the alpha plane), against the definition followed by the split.
TEST(RowFilter, RgbaRowsUnfilteredIntoBlueGreenRedAndAlpha) {
  std::mt19937 random(6);
  for (std::size_t pixels : {1u, 2u, 4u, 5u, 6u, 9u, 17u, 41u, 333u}) {
    for (int type = 0; type <= 5; ++type) {
      Row filtered(4 * pixels), previous(4 * pixels);
      for (auto& v : filtered) v = static_cast<std::uint8_t>(random());
      for (auto& v : previous) v = static_cast<std::uint8_t>(random());
      auto split = [&](const Row& rgba, Row& bgr, Row& alpha) {
        bgr.assign(3 * pixels + 16, 0xA5), alpha.assign(pixels + 16, 0xA5);
        for (std::size_t x = 0; x < pixels; ++x) {
          for (int c = 0; c < 3; ++c) bgr[3 * x + c] = rgba[4 * x + 2 - c];
          alpha[x] = rgba[4 * x + 3];
        }
      };
      Row aboveBgr, aboveAlpha, wantBgr, wantAlpha;
      split(previous, aboveBgr, aboveAlpha);
      split(Reference(type, filtered, previous, 4), wantBgr, wantAlpha);
      Row bgr(3 * pixels + 16, 0xA5), alpha(pixels + 16, 0xA5);
      UnfilterRgbaToBgrSse2(static_cast<std::uint8_t>(type), filtered.data(), aboveBgr.data(),
                            aboveAlpha.data(), bgr.data(), alpha.data(), pixels);
      EXPECT_EQ(bgr, wantBgr) << "pixels " << pixels << " type " << type;
      EXPECT_EQ(alpha, wantAlpha) << "pixels " << pixels << " type " << type;
    }
  }
}

}  // namespace
#endif

namespace {

// The encoder's filters of random rows, as the format defines them (the decoder's predictor
// above), for every pixel size and for lengths around the 16-byte blocks of the vector loops;
// rows of runs as well as noise, so that the repeat count has something to count.
TEST(RowFilterEncode, EveryFilterAndPixelSizeMatchesTheDefinition) {
  std::mt19937 random(11);
  for (std::size_t bpp : {1, 2, 3, 4, 6, 8})
    for (std::size_t n : {0, 1, 2, 3, 15, 16, 17, 19, 20, 33, 47, 64, 100}) {
      if (n % bpp != 0) continue;
      for (const bool runs : {false, true}) {
        Row raw(n), above(n);
        for (std::size_t i = 0; i < n; ++i) {
          raw[i] = static_cast<std::uint8_t>(runs ? random() % 3 * 120 : random());
          above[i] = static_cast<std::uint8_t>(random());
        }
        for (int type = 1; type <= 4; ++type) {
          Row expected(n);
          for (std::size_t i = 0; i < n; ++i) {
            const int a = i >= bpp ? raw[i - bpp] : 0, c = i >= bpp ? above[i - bpp] : 0;
            expected[i] = static_cast<std::uint8_t>(raw[i] - Predict(type, a, above[i], c));
          }
          for (const bool wide : {true, false}) {
            Row got(n);
            const std::uint8_t *r = raw.data(), *p = above.data();
            if (type == 1) (wide ? FilterSub : FilterSubPlain)(r, got.data(), n, bpp);
            if (type == 2) (wide ? FilterUp : FilterUpPlain)(r, p, got.data(), n);
            if (type == 3) (wide ? FilterAverage : FilterAveragePlain)(r, p, got.data(), n, bpp);
            if (type == 4) (wide ? FilterPaeth : FilterPaethPlain)(r, p, got.data(), n, bpp);
            EXPECT_EQ(got, expected) << "type " << type << ", bpp " << bpp << ", length " << n
                                     << (wide ? "" : ", plain");
          }
        }
        std::size_t repeats = 0;
        for (std::size_t k = 2; k < n; ++k) repeats += raw[k] == raw[k - 1] || raw[k] == raw[k - 2];
        EXPECT_EQ(RepeatCount(raw.data(), n), repeats) << "length " << n;
        EXPECT_EQ(RepeatCountPlain(raw.data(), n), repeats) << "length " << n;
      }
    }
}

}  // namespace
