// Decoding of every colour type, bit depth and interlace method against pixels the test works
// out from the samples it encoded itself.
#include <gtest/gtest.h>

#include "png/chunkihdr.h"
#include "png/pngerrors.h"
#include "png/pngobject.h"
#include "tests/png/pixels.h"
#include "tests/png/pngfixture.h"

using namespace fixture;

namespace {

// Holds a colour type and bit depth as written in the file, plus the bits per pixel the decoded
// buffer must use. Sub-byte grey and palette depths stay at 1 or widen to 4, 16-bit samples narrow
// to 8, colour types 2 and 6 become 24, and the alpha types keep their alpha apart from these
// bits.
struct Format {
  std::uint8_t colorType, depth;
  std::uint16_t bufferBits;
};

const Format kFormats[] = {
    {0, 1, 1}, {0, 2, 4}, {0, 4, 4}, {0, 8, 8}, {0, 16, 8}, {2, 8, 24}, {2, 16, 24}, {3, 1, 1},
    {3, 2, 4}, {3, 4, 4}, {3, 8, 8}, {4, 8, 8}, {4, 16, 8}, {6, 8, 24}, {6, 16, 24},
};

// A palette whose entry i is (i, 255 - i, 3i) for the first `count` entries.
Bytes TestPalette(std::uint32_t count) {
  // The cast to a byte makes 3i wrap past 255 from i = 86 on. ExpectedPixel applies the same cast,
  // so both sides agree.
  Bytes p;
  for (std::uint32_t i = 0; i < count; ++i) {
    p.push_back(static_cast<std::uint8_t>(i));
    p.push_back(static_cast<std::uint8_t>(255 - i));
    p.push_back(static_cast<std::uint8_t>(3 * i));
  }
  return p;
}

// Widens a sample to 8 bits. A 16-bit sample keeps its high byte, and lower depths scale by 255
// over the largest level, so 2-bit 2 gives 2 * 255 / 3 = 170 and 4-bit 5 gives 85.
std::uint8_t To8(std::uint32_t v, std::uint8_t depth) {
  if (depth == 16) return static_cast<std::uint8_t>(v >> 8);
  return static_cast<std::uint8_t>(v * 255 / ((1u << depth) - 1));
}

// What the program must show for a sample, worked out without the decoder.
Rgba ExpectedPixel(const Samples& s, std::uint32_t x, std::uint32_t y, std::uint32_t paletteCount) {
  const std::uint8_t d = s.depth;
  switch (s.colorType) {
    case 0: {
      const std::uint8_t g = To8(s.At(x, y, 0), d);
      return {g, g, g, 255};
    }
    case 2:
      return {To8(s.At(x, y, 0), d), To8(s.At(x, y, 1), d), To8(s.At(x, y, 2), d), 255};
    case 3: {
      const std::uint32_t i = s.At(x, y, 0);
      // An index with no palette entry must show opaque black.
      if (i >= paletteCount) return {0, 0, 0, 255};
      return {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
              static_cast<std::uint8_t>(3 * i), 255};
    }
    case 4: {
      const std::uint8_t g = To8(s.At(x, y, 0), d);
      return {g, g, g, To8(s.At(x, y, 1), d)};
    }
    // Colour type 6: red, green, blue and alpha.
    default:
      return {To8(s.At(x, y, 0), d), To8(s.At(x, y, 1), d), To8(s.At(x, y, 2), d),
              To8(s.At(x, y, 3), d)};
  }
}

void ExpectShows(const TPNGObject& png, const Samples& s, std::uint32_t paletteCount) {
  for (std::uint32_t y = 0; y < s.height; ++y)
    for (std::uint32_t x = 0; x < s.width; ++x)
      ASSERT_EQ(ShownPixel(png, x, y), ExpectedPixel(s, x, y, paletteCount))
          << "pixel " << x << "," << y;
}

// Each format, plain and interlaced, with the image data inflated in one piece and row by row.
class DecodeFormat : public ::testing::TestWithParam<std::tuple<Format, bool, bool>> {};

TEST_P(DecodeFormat, EverySizeAndFilterShowsTheEncodedSamples) {
  const auto [f, interlaced, whole] = GetParam();
  // Widths 1 to 11 with heights 1, 2, 5 and 11 give rows that end partway through a byte at low
  // depths. They also give images smaller than the 8 by 8 Adam7 block, where some passes hold no
  // pixels.
  for (std::uint32_t w = 1; w <= 11; ++w) {
    for (std::uint32_t h : {1u, 2u, 5u, 11u}) {
      const Samples s = MakeSamples(w, h, f.depth, f.colorType, w * 31 + h);
      FileOptions o;
      o.interlaced = interlaced;
      // The list contains all five filter types, 0 to 4.
      o.filters = {0, 1, 2, 3, 4, 4, 3, 2, 1};
      // A palette of 1 << depth entries gives every index the depth can hold a colour, e.g. 4
      // entries at depth 2. Other colour types pass 0, which ExpectedPixel never reads for them.
      const std::uint32_t count = f.colorType == 3 ? (1u << f.depth) : 0;
      if (f.colorType == 3) o.plte = TestPalette(count);
      // Passing 0 instead of kWholeImageDataLimit is how the row-by-row reading is chosen.
      const auto png = Load(EncodePng(s, o), whole ? kWholeImageDataLimit : 0);
      const TChunkIHDR& header = png->GetHeader();
      ASSERT_EQ(header.BitmapInfo.bmiHeader.biBitCount, f.bufferBits);
      // Rows are padded to a multiple of 4 bytes. For example, 24-bit pixels at width 5 give 120
      // bits, and (120 + 31) / 32 = 4 words, which is 16 bytes.
      ASSERT_EQ(header.BytesPerRow, ((f.bufferBits * w + 31) / 32) * 4);
      // Only grey with alpha and RGBA keep a separate alpha buffer, one byte per pixel.
      ASSERT_EQ(header.ImageAlpha.size(), f.colorType == 4 || f.colorType == 6 ? w * h : 0u);
      ASSERT_EQ(png->InterlaceMethod,
                interlaced ? TInterlaceMethod::imAdam7 : TInterlaceMethod::imNone);
      SCOPED_TRACE(testing::Message() << "size " << w << "x" << h);
      ExpectShows(*png, s, count);
    }
  }
}

// Each instance is named from its parameters, for example ct3_d4_adam7_rows.
INSTANTIATE_TEST_SUITE_P(AllFormats, DecodeFormat,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& p) {
                           const Format f = std::get<0>(p.param);
                           return "ct" + std::to_string(f.colorType) + "_d" +
                                  std::to_string(f.depth) +
                                  (std::get<1>(p.param) ? "_adam7" : "_plain") +
                                  (std::get<2>(p.param) ? "_whole" : "_rows");
                         });

// Levels 0 to 3 are shown as 0, 85, 170 and 255 after scaling by 255 / 3.
TEST(Decode, TwoBitGrayShowsFourLevelsPlainAndInterlaced) {
  for (bool interlaced : {false, true}) {
    Samples s{4, 1, 2, 0, {0, 1, 2, 3}};
    FileOptions o;
    o.interlaced = interlaced;
    const auto png = Load(EncodePng(s, o));
    const std::uint8_t expected[] = {0, 85, 170, 255};
    for (std::uint32_t x = 0; x < 4; ++x) EXPECT_EQ(ShownPixel(*png, x, 0)[0], expected[x]);
    // The buffer holds 4-bit indices 0, 5, 10, 15.
    EXPECT_EQ(png->GetScanline(0)[0], 0x05);
    // Two 4-bit indices share a byte with the left pixel in the high nibble, so 10 and 15 give
    // 0xAF.
    EXPECT_EQ(png->GetScanline(0)[1], 0xAF);
  }
}

TEST(Decode, SixteenBitTruecolourKeepsHighBytes) {
  // Each 16-bit sample is narrowed to its high byte, so 0x1234, 0x5678 and 0x9ABC show as 0x12,
  // 0x56 and 0x9A.
  Samples s{1, 1, 16, 2, {0x1234, 0x5678, 0x9ABC}};
  const auto png = Load(EncodePng(s, {}));
  EXPECT_EQ(ShownPixel(*png, 0, 0), (Rgba{0x12, 0x56, 0x9A, 255}));
  // Stored blue, green, red.
  EXPECT_EQ(png->GetScanline(0)[0], 0x9A);
  // Byte 2 is red in the blue, green, red order.
  EXPECT_EQ(png->GetScanline(0)[2], 0x12);
}

// The palette has 3 entries. Index 1 gives (1, 254, 3) from TestPalette, and index 5 has no entry.
TEST(Decode, PaletteIndexBeyondTheEntriesShowsBlack) {
  Samples s{2, 1, 8, 3, {1, 5}};
  FileOptions o;
  o.plte = TestPalette(3);
  const auto png = Load(EncodePng(s, o));
  EXPECT_EQ(ShownPixel(*png, 0, 0), (Rgba{1, 254, 3, 255}));
  EXPECT_EQ(ShownPixel(*png, 1, 0), (Rgba{0, 0, 0, 255}));
}

// With no PLTE chunk at all, every index must show opaque black.
TEST(Decode, PaletteImageWithoutPlteIsBlack) {
  Samples s{2, 1, 8, 3, {1, 2}};
  const auto png = Load(EncodePng(s, {}));
  EXPECT_EQ(ShownPixel(*png, 1, 0), (Rgba{0, 0, 0, 255}));
}

TEST(Decode, OneByteIdatChunksDecodeLikeOne) {
  const Samples s = MakeSamples(9, 7, 8, 6, 5);
  for (bool interlaced : {false, true}) {
    FileOptions whole, split;
    whole.interlaced = split.interlaced = interlaced;
    whole.filters = split.filters = {4, 1, 3};
    // idatPiece 1 splits the compressed data into one-byte IDAT chunks, and the resulting buffers
    // must match those from a single chunk.
    split.idatPiece = 1;
    const auto a = Load(EncodePng(s, whole));
    const auto b = Load(EncodePng(s, split));
    EXPECT_EQ(a->GetHeader().ImageData, b->GetHeader().ImageData);
    EXPECT_EQ(a->GetHeader().ImageAlpha, b->GetHeader().ImageAlpha);
    ExpectShows(*b, s, 0);
  }
}

// Image data the one-piece inflate does not take is read row by row, as it always was: a
// stream that goes on past the image, bytes after the stream's end, and a second IDAT chunk
// after the stream's end.
TEST(Decode, DataTheWholeInflateLeavesIsReadRowByRow) {
  const Samples s = MakeSamples(6, 4, 8, 2, 3);
  const Bytes rows = FilteredRows(s, false, {1, 2});
  const Bytes data = Deflate(rows);
  Bytes longer = rows;
  // The 19 bytes are one row: a filter byte plus 6 pixels of 3 samples.
  longer.insert(longer.end(), 19, 0);  // a fifth row
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"stream past the image", Png({Ihdr(6, 4, 8, 2), Chunk("IDAT", Deflate(longer)), Iend()})},
      {"bytes after the stream",
       Png({Ihdr(6, 4, 8, 2), Chunk("IDAT", Cat({data, Bytes{1, 2, 3}})), Iend()})},
      {"IDAT after the end",
       Png({Ihdr(6, 4, 8, 2), Chunk("IDAT", data), Chunk("IDAT", {9, 9}), Iend()})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto whole = Load(c.file);
    // The one-piece load and the row-by-row load of the same file must give the same buffer.
    const auto streamed = Load(c.file, 0);
    EXPECT_EQ(whole->GetHeader().ImageData, streamed->GetHeader().ImageData);
    ExpectShows(*whole, s, 0);
  }
}

// A picture of megabytes has its buffers made beside the reading of its data: the same pixels
// whole or row by row, plain or interlaced, with alpha or without; data that stops halfway and
// a damaged chunk are refused as in a small picture.
TEST(Decode, PicturesOfMegabytesDecodeAsSmallOnes) {
  for (const std::uint8_t colorType : {2, 6})
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(::testing::Message()
                   << "colour type " << int(colorType) << ", interlaced " << interlaced);
      // At 1100 by 700 an RGB row is 3301 filtered bytes, which comes to over 2.3 MB for the
      // image.
      const Samples s = MakeSamples(1100, 700, 8, colorType, 17);
      FileOptions o;
      o.interlaced = interlaced;
      o.filters = {0, 1, 2, 3, 4};
      const Bytes file = EncodePng(s, o);
      const auto whole = Load(file);
      const auto streamed = Load(file, 0);
      EXPECT_EQ(whole->GetHeader().ImageData, streamed->GetHeader().ImageData);
      EXPECT_EQ(whole->GetHeader().ImageAlpha, streamed->GetHeader().ImageAlpha);
      ExpectShows(*whole, s, 0);
    }
  const Samples s = MakeSamples(1100, 700, 8, 2, 5);
  const Bytes rows = FilteredRows(s, false, {1});
  const std::size_t rowBytes = 1100 * 3 + 1;
  // Only the first 350 of the 700 rows are compressed, so the data stops halfway and loading must
  // throw EPNGMissingMultipleIDAT.
  const Bytes half(rows.begin(), rows.begin() + 350 * rowBytes);
  EXPECT_THROW(Load(Png({Ihdr(1100, 700, 8, 2), Chunk("IDAT", Deflate(half)), Iend()})),
               EPNGMissingMultipleIDAT);
  // A chunk built with the third argument true must be refused with EPngInvalidCRC.
  EXPECT_THROW(Load(Png({Ihdr(1100, 700, 8, 2), Chunk("IDAT", Deflate(rows), true), Iend()})),
               EPngInvalidCRC);
}

TEST(Decode, EmptyIdatChunksBetweenDataAreSteppedOver) {
  const Samples s = MakeSamples(5, 5, 8, 2, 9);
  const Bytes data = Deflate(FilteredRows(s, false, {0}));
  // The compressed stream is cut at its middle and the halves are separated by an empty IDAT
  // chunk, with one more empty chunk before the first half.
  const std::size_t half = data.size() / 2;
  const Bytes file = Png(
      {Ihdr(5, 5, 8, 2), Chunk("IDAT", {}), Chunk("IDAT", Bytes(data.begin(), data.begin() + half)),
       Chunk("IDAT", {}), Chunk("IDAT", Bytes(data.begin() + half, data.end())), Iend()});
  ExpectShows(*Load(file), s, 0);
}

// A 1 by 1 image has its one pixel in Adam7 pass 1, so the other six passes carry no rows.
TEST(Decode, InterlacedOneByOneNeedsOnlyTheFirstPass) {
  Samples s{1, 1, 8, 2, {10, 20, 30}};
  FileOptions o;
  o.interlaced = true;
  // The only row is pass 1's: a filter byte and 3 samples.
  EXPECT_EQ(FilteredRows(s, true, {0}).size(), 4u);
  EXPECT_EQ(ShownPixel(*Load(EncodePng(s, o)), 0, 0), (Rgba{10, 20, 30, 255}));
}

// With Up on every row, the first row of each pass must be taken against a row of zeros, not
// against the last row of the pass before.
TEST(Decode, UpFilterOnEachPassStartsFromZeros) {
  const Samples s = MakeSamples(11, 11, 8, 0, 3);
  FileOptions o;
  o.interlaced = true;
  o.filters = {2};
  ExpectShows(*Load(EncodePng(s, o)), s, 0);
}

TEST(Decode, FilterTypeAboveFourLeavesTheRowAsStored) {
  Bytes raw = {7, 10, 20, 30};  // filter type 7 on one 3-byte row
  const Bytes file = Png({Ihdr(1, 1, 8, 2), Chunk("IDAT", Deflate(raw)), Iend()});
  // Type 7 is outside 0 to 4, so the bytes 10, 20 and 30 must show unchanged.
  EXPECT_EQ(ShownPixel(*Load(file), 0, 0), (Rgba{10, 20, 30, 255}));
}

TEST(Decode, WidthLimitIs65535) {
  // A 1-bit row of 65535 pixels needs 8192 bytes: 65535 / 8 = 8191, plus 1 for the last partial
  // byte. One more byte is added for the filter byte.
  const Bytes row(1 + 65535 / 8 + 1, 0);
  const Bytes ok = Png({Ihdr(65535, 1, 1, 0), Chunk("IDAT", Deflate(row)), Iend()});
  EXPECT_EQ(Load(ok)->GetWidth(), 65535);
  const Bytes tooWide = Png({Ihdr(65536, 1, 1, 0), Chunk("IDAT", Deflate(row)), Iend()});
  // A width one pixel wider is refused with EPNGSizeExceeds.
  EXPECT_THROW(Load(tooWide), EPNGSizeExceeds);
}

TEST(Decode, ScanlinesCountFromTheTop) {
  Samples s{1, 3, 8, 0, {1, 2, 3}};
  const auto png = Load(EncodePng(s, {}));
  const TChunkIHDR& h = png->GetHeader();
  // Bottom-up buffer: the top image row is the last stored row.
  EXPECT_EQ(png->GetScanline(0), h.ImageData.data() + 2 * h.BytesPerRow);
  // The first stored byte is the bottom row's sample, 3.
  EXPECT_EQ(h.ImageData[0], 3);
  // A grey image without alpha has no alpha scanline to return.
  EXPECT_EQ(png->GetAlphaScanline(0), nullptr);
}

}  // namespace
