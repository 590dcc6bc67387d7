// Writing PNG files from bitmaps and from loaded images: structure, rows, filter choice, IDAT
// cutting and round trips.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "png/chunkihdr.h"
#include "png/imagedata.h"
#include "png/pngobject.h"
#include "tests/png/pixels.h"
#include "tests/png/pngfixture.h"

using namespace fixture;

namespace {

// One chunk as read back from a saved file: its four-letter type and its data bytes, without the
// length and CRC fields around them.
struct StoredChunk {
  std::string type;
  Bytes data;
};

// The test's own reading of a file's framing.
std::vector<StoredChunk> Chunks(const Bytes& file) {
  // The CRC is never checked here, so these helpers can only see what the encoder wrote, not
  // whether it framed it correctly.
  std::vector<StoredChunk> out;
  // The loop skips the 8-byte signature. Each chunk then takes a 4-byte length, a 4-byte type, n
  // data bytes and a 4-byte CRC, so the next chunk starts 12 + n bytes on. For example, an empty
  // IEND advances pos by 12. The loop stops once fewer than 12 bytes remain.
  for (std::size_t pos = 8; pos + 12 <= file.size();) {
    // Assembles the length big-endian, most significant byte first.
    const std::uint32_t n =
        (file[pos] << 24) | (file[pos + 1] << 16) | (file[pos + 2] << 8) | file[pos + 3];
    // The data slice relies on n fitting inside the file, which holds for the files the encoder
    // wrote in these tests.
    out.push_back({std::string(file.begin() + pos + 4, file.begin() + pos + 8),
                   Bytes(file.begin() + pos + 8, file.begin() + pos + 8 + n)});
    pos += 12 + n;
  }
  return out;
}

// Lists the chunk types in file order, so a whole sequence such as IHDR, IDAT, IEND can be
// compared at once.
std::vector<std::string> Types(const std::vector<StoredChunk>& chunks) {
  std::vector<std::string> t;
  for (const auto& c : chunks) t.push_back(c.type);
  return t;
}

// Inflates into a 16 MiB buffer (1 << 24), which bounds the decompressed size these tests can
// check. uncompress lowers size to the real output length. A failure is recorded by EXPECT_EQ, but
// the bytes produced so far are still returned.
Bytes Inflate(const Bytes& z) {
  Bytes out(1 << 24);
  uLongf size = out.size();
  EXPECT_EQ(uncompress(out.data(), &size, z.data(), static_cast<uLong>(z.size())), Z_OK);
  out.resize(size);
  return out;
}

// Joins the data of every IDAT chunk in order, because one zlib stream may be cut across several
// chunks.
Bytes ImageData(const std::vector<StoredChunk>& chunks) {
  Bytes all;
  for (const auto& c : chunks)
    if (c.type == "IDAT") all.insert(all.end(), c.data.begin(), c.data.end());
  return all;
}

Bytes Save(TPNGObject& png) {
  TMemoryStream out;
  png.SaveToStream(out);
  return out.Bytes();
}

// Sub alone is the default filter set here, so the expected rows in the tests below are
// Sub-filtered. Filters is set before Assign, and AssignHandleKeepsTheSettings shows that Assign
// keeps it.
Bytes SaveBitmap(const TBitmap& bitmap, TFilters filters = FilterBit(pfSub)) {
  TPNGObject png;
  png.Filters = filters;
  png.Assign(bitmap);
  return Save(png);
}

// Fills every byte of the bitmap from a fixed seed, so the same seed always gives the same picture
// and two saves can be compared byte for byte.
TBitmap Truecolour(int width, int height, int bits, std::uint32_t seed) {
  TBitmap b(width, height, bits);
  std::uint32_t state = seed;
  for (auto& byte : b.Bits)
    byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return b;
}

// The bitmap stores each pixel as blue, green, red, while the PNG rows hold red, green, blue after
// a leading filter-type byte.
TEST(Encode, ThreeByTwoTruecolourFile) {
  TBitmap b(3, 2, 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      std::uint8_t* p = b.ScanLine(y) + x * 3;
      p[0] = static_cast<std::uint8_t>(10 * x + 1);            // blue
      p[1] = static_cast<std::uint8_t>(10 * x + 2);            // green
      p[2] = static_cast<std::uint8_t>(10 * x + 3 + 100 * y);  // red
    }
  const auto chunks = Chunks(SaveBitmap(b));
  EXPECT_EQ(Types(chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // The IHDR fields are width 3, height 2, bit depth 8, colour type 2 (truecolour), then
  // compression, filter and interlace methods all 0.
  EXPECT_EQ(chunks[0].data, Cat({Be32(3), Be32(2), {8, 2, 0, 0, 0}}));
  EXPECT_TRUE(chunks[2].data.empty());
  const Bytes rows = Inflate(chunks[1].data);
  // Each row is 1 filter byte plus 3 x 3 sample bytes = 10, so 2 rows make 20. The ASSERT stops
  // the test before the slices below could run past the end.
  ASSERT_EQ(rows.size(), 20u);
  // Sub filter: the first pixel as it is (red, green, blue), then differences of 10.
  EXPECT_EQ(Bytes(rows.begin(), rows.begin() + 10), (Bytes{1, 3, 2, 1, 10, 10, 10, 10, 10, 10}));
  // Row 1 differs from row 0 only in red, 10x + 103, so its first pixel starts with 103.
  EXPECT_EQ(Bytes(rows.begin() + 10, rows.end()), (Bytes{1, 103, 2, 1, 10, 10, 10, 10, 10, 10}));
}

TEST(Encode, PaletteBitmapsGetFullPalettes) {
  // A 1-bit bitmap is written as colour type 3 at depth 1. Header byte 8 is the bit depth and byte
  // 9 the colour type.
  TBitmap mono(10, 3, 1);
  mono.Colors[1] = TRGBQuad{255, 255, 255, 0};
  // Setting 0x80 makes the leftmost pixel index 1 (white); the rest of the row stays index 0.
  mono.ScanLine(0)[0] = 0x80;
  const auto a = Chunks(SaveBitmap(mono));
  EXPECT_EQ(Types(a), (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
  EXPECT_EQ(a[0].data[8], 1);
  EXPECT_EQ(a[0].data[9], 3);
  // The palette holds both entries, 3 bytes each, in red, green, blue order.
  EXPECT_EQ(a[1].data, (Bytes{0, 0, 0, 255, 255, 255}));

  TBitmap eight(4, 4, 8);
  eight.Colors[7] = TRGBQuad{1, 2, 3, 0};
  const auto c = Chunks(SaveBitmap(eight));
  // An 8-bit bitmap gets all 256 entries: 256 x 3 = 768 bytes.
  EXPECT_EQ(c[1].data.size(), 768u);
  // Entry 7 sits at bytes 21 to 23 (7 x 3). The quad's fields come out reversed as 3, 2, 1,
  // because the quad is stored blue first while PLTE is red first.
  EXPECT_EQ(Bytes(c[1].data.begin() + 21, c[1].data.begin() + 24), (Bytes{3, 2, 1}));
  const auto png = Load(SaveBitmap(mono));
  EXPECT_EQ(ShownPixel(*png, 0, 0), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(ShownPixel(*png, 1, 0), (Rgba{0, 0, 0, 255}));
}

TEST(Encode, TopDownBitmapGivesAPositiveHeightAndTheSamePicture) {
  TBitmap up = Truecolour(5, 4, 32, 3);
  // A negative height makes a top-down bitmap. ScanLine(y) still gives picture row y, so copying
  // row by row reproduces the same picture.
  TBitmap down(5, -4, 32);
  for (int y = 0; y < 4; ++y) std::memcpy(down.ScanLine(y), up.ScanLine(y), up.RowBytes());
  const Bytes a = SaveBitmap(up), b = SaveBitmap(down);
  // The 32-bit source is written as colour type 2, so the fourth byte of each pixel is dropped and
  // the height comes out positive.
  EXPECT_EQ(Chunks(b)[0].data, Cat({Be32(5), Be32(4), {8, 2, 0, 0, 0}}));
  EXPECT_EQ(a, b);
  const auto png = Load(b);
  // This points at pixel x = 2 of row 1, at 4 bytes per pixel; bytes 2, 1, 0 are red, green, blue.
  const std::uint8_t* p = up.ScanLine(1) + 4 * 2;
  EXPECT_EQ(ShownPixel(*png, 2, 1), (Rgba{p[2], p[1], p[0], 255}));
}

TEST(Encode, SixteenBitBitmapIsExpandedFrom555) {
  TBitmap b(1, 1, 16);
  // Read as the little-endian word 0x7C1F, bits 0 to 4 hold blue 31 and bits 10 to 14 hold red 31,
  // with green 0. A 5-bit 31 expands to 255.
  b.Bits[0] = 0x1F;  // blue 31
  b.Bits[1] = 0x7C;  // red 31
  EXPECT_EQ(ShownPixel(*Load(SaveBitmap(b)), 0, 0), (Rgba{255, 0, 255, 255}));
}

TEST(Encode, FilterChoice) {
  const TBitmap b = Truecolour(17, 6, 24, 9);
  auto filterBytes = [&](TFilters f) {
    const Bytes rows = Inflate(ImageData(Chunks(SaveBitmap(b, f))));
    Bytes types;
    // A row is 17 x 3 sample bytes plus 1 filter byte = 52, so stepping by 52 reads each row's
    // filter type: None 0, Sub 1, Up 2, Average 3, Paeth 4.
    for (std::size_t i = 0; i < rows.size(); i += 17 * 3 + 1) types.push_back(rows[i]);
    return types;
  };
  EXPECT_EQ(filterBytes(FilterBit(pfNone)), Bytes(6, 0));
  // An empty filter set writes every row unfiltered, the same as None alone.
  EXPECT_EQ(filterBytes(0), Bytes(6, 0));
  EXPECT_EQ(filterBytes(FilterBit(pfUp)), Bytes(6, 2));
  EXPECT_EQ(filterBytes(FilterBit(pfPaeth)), Bytes(6, 4));

  // A black picture: Sub and Up both give rows of zeros, and the tie goes to Sub.
  const TBitmap flat(8, 3, 24);
  const Bytes rows =
      Inflate(ImageData(Chunks(SaveBitmap(flat, FilterBit(pfSub) | FilterBit(pfUp)))));
  // Each row is 8 x 3 + 1 = 25 bytes.
  for (std::size_t i = 0; i < rows.size(); i += 25) EXPECT_EQ(rows[i], 1) << i;
}

TEST(Encode, RowsWithoutRepeatsAreWrittenUnfiltered) {
  // One pixel a row: no candidate counts a repeat, so the row goes out as None.
  const TBitmap b = Truecolour(1, 4, 24, 4);
  const Bytes rows =
      Inflate(ImageData(Chunks(SaveBitmap(b, FilterBit(pfSub) | FilterBit(pfPaeth)))));
  // Each row is 1 filter byte plus 3 sample bytes, hence the step of 4.
  for (std::size_t i = 0; i < rows.size(); i += 4) EXPECT_EQ(rows[i], 0);
}

TEST(Encode, TransparentColourChunks) {
  TBitmap rgb(2, 2, 24);
  rgb.Transparent = true;
  // Red is the low byte of the colour value, and tRNS gives each of red, green and blue as a
  // 16-bit big-endian sample: 0,10 then 0,20 then 0,30.
  rgb.TransparentColor = 10 | (20 << 8) | (30 << 16);
  const auto a = Chunks(SaveBitmap(rgb));
  EXPECT_EQ(Types(a), (std::vector<std::string>{"IHDR", "tRNS", "IDAT", "IEND"}));
  EXPECT_EQ(a[1].data, (Bytes{0, 10, 0, 20, 0, 30}));

  TBitmap pal(2, 2, 8);
  // The quad's first field is blue, so entry i has blue i, and the colour 5 << 16 (blue 5) matches
  // entry 5 alone.
  for (int i = 0; i < 256; ++i) pal.Colors[i] = TRGBQuad{static_cast<std::uint8_t>(i), 0, 0, 0};
  pal.Transparent = true;
  pal.TransparentColor = 5 << 16;  // blue 5: entry 5
  const auto b = Chunks(SaveBitmap(pal));
  EXPECT_EQ(Types(b), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
  // tRNS is written between PLTE and IDAT. It gives entries 0 to 4 full alpha (255) and entry 5
  // alpha 0, and it stops right after the transparent entry.
  EXPECT_EQ(b[2].data, (Bytes{255, 255, 255, 255, 255, 0}));
}

TEST(Encode, AssignHandleKeepsTheSettings) {
  TPNGObject png;
  png.CompressionLevel = 2;
  png.Filters = FilterBit(pfUp);
  // 70000 is above the 65535 floor, so MaxIdatSize keeps it as given.
  png.SetMaxIdatSize(70000);
  png.Assign(Truecolour(3, 3, 24, 1));
  EXPECT_EQ(png.CompressionLevel, 2);
  EXPECT_EQ(png.Filters, FilterBit(pfUp));
  EXPECT_EQ(png.MaxIdatSize(), 70000u);
  EXPECT_EQ(png.GetWidth(), 3);
}

TEST(Encode, TwoBitHeaderIsWrittenAsFourBit) {
  // The IHDR check below and the scale of 85 rest on these samples being two bits wide.
  Samples s{5, 2, 2, 0, {0, 1, 2, 3, 0, 3, 2, 1, 0, 1}};
  const auto png = Load(EncodePng(s, {}));
  const Bytes saved = Save(*png);
  // Saving rewrites the depth as 4, both in the file's IHDR and in the object's own header.
  EXPECT_EQ(Chunks(saved)[0].data[8], 4);
  EXPECT_EQ(png->GetHeader().IHDRData.BitDepth, 4);
  const auto again = Load(saved);
  // Values 0 to 3 come back from the four-bit file scaled by 85: 0, 85, 170, 255.
  for (std::uint32_t x = 0; x < 5; ++x) EXPECT_EQ(ShownPixel(*again, x, 1)[0], s.At(x, 1, 0) * 85);
}

// Sub-filtered rows of a 24-bit bitmap, worked out by the test.
Bytes SubFilteredRows(const TBitmap& b) {
  Bytes out;
  for (int y = 0; y < b.GetHeight(); ++y) {
    // For each row, raw reorders the bitmap's blue, green, red into red, green, blue. Sub then
    // subtracts the byte 3 places back (the same channel of the previous pixel), takes the first
    // pixel as it is, and wraps modulo 256.
    const std::uint8_t* p = b.ScanLine(y);
    Bytes raw;
    for (int x = 0; x < b.GetWidth(); ++x)
      raw.insert(raw.end(), {p[3 * x + 2], p[3 * x + 1], p[3 * x]});
    out.push_back(1);
    for (std::size_t i = 0; i < raw.size(); ++i)
      out.push_back(static_cast<std::uint8_t>(raw[i] - (i >= 3 ? raw[i - 3] : 0)));
  }
  return out;
}

// The image data of a picture within the whole-buffer limit: the filtered rows deflated in one
// call, at the object's level.
Bytes OneShotDeflate(const Bytes& raw) {
  // Level 7 is the object's default CompressionLevel (see Object.SettingsAndSize), so the
  // encoder's output must equal this byte for byte.
  const TWholeBuffer stream = DeflateWhole(raw.data(), raw.size(), 7);
  return Bytes(stream.data(), stream.data() + stream.size);
}

// The deflater's levels up to its highest (12, its near-optimal parsing, which the smallest PNG
// writes at) are its own: none is cut down to zlib's 9.
TEST(Encode, EveryLevelOfTheDeflaterIsUsed) {
  Bytes text;
  std::uint32_t state = 1;
  while (text.size() < 200000) {  // 500 words of 3 to 9 letters, drawn at random
    // Produces a repeatable pseudo-random word stream. Each word index (0 to 499) always spells
    // the same letters, so words recur and give the deflater matches to find.
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    const std::uint32_t word = state % 500;
    // Each word is 3 + word % 7 letters long, that is 3 to 9.
    for (std::uint32_t k = 0; k < 3 + word % 7; ++k)
      text.push_back(static_cast<std::uint8_t>('a' + (word * 7 + k * k * 3) % 26));
    text.push_back(' ');
  }
  const auto size = [&](int level) { return DeflateWhole(text.data(), text.size(), level).size; };
  // Level 12 must be strictly smaller than level 9; if level 12 were cut down to 9, the sizes
  // would be equal and this would fail.
  EXPECT_LT(size(12), size(9));
  EXPECT_LT(size(9), size(1));
  const TWholeBuffer highest = DeflateWhole(text.data(), text.size(), 12);
  // zlib's uncompress must accept the level-12 output and return the text unchanged.
  EXPECT_EQ(Inflate(Bytes(highest.data(), highest.data() + highest.size)), text);
}

Bytes StreamedDeflate(const Bytes& raw) {
  z_stream z{};
  // Uses zlib's usual settings at the object's level 7: a 15-bit window, memLevel 8 and the
  // default strategy. deflateBound makes the buffer big enough that one Z_FINISH call ends the
  // stream.
  deflateInit2(&z, 7, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data());
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  // total_out trims the buffer to the bytes actually produced.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The image data is one zlib stream of the Sub-filtered rows: deflated in one piece within the
// whole-buffer limit, through zlib row by row beyond it.
TEST(Encode, ImageDataIsOneZlibStreamOfTheSubFilteredRows) {
  TBitmap b(300, 200, 24);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      std::uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(x ^ y);
      p[1] = static_cast<std::uint8_t>(x * y / 64);
      p[2] = static_cast<std::uint8_t>((x / 20) * 40);
    }
  // 200 rows of 1 + 300 x 3 = 901 bytes make 180200 bytes of filtered rows.
  const Bytes rows = SubFilteredRows(b);
  const Bytes whole = ImageData(Chunks(SaveBitmap(b)));
  // Under the default limit, the whole image is deflated in one piece and must equal
  // OneShotDeflate exactly.
  EXPECT_EQ(whole, OneShotDeflate(rows));
  EXPECT_EQ(Inflate(whole), rows);
  TPNGObject png;
  // A limit one byte below the row data forces the row-by-row path, whose output must match zlib's
  // own stream of the same rows.
  png.WholeImageDataLimit = rows.size() - 1;
  png.Assign(b);
  EXPECT_EQ(ImageData(Chunks(Save(png))), StreamedDeflate(rows));
}

TEST(Encode, IdatChunksAreCutAtTheMaximumSize) {
  // One row of random palette indices hardly compresses; find the widths whose stream is
  // exactly 65535 and 65536 bytes long.
  auto bitmapOf = [](int width) {
    // One row of an 8-bit palette bitmap, filled pseudo-randomly from a fixed seed, so a given
    // width always gives the same bytes.
    TBitmap b(width, 1, 8);
    std::uint32_t state = 7;
    for (auto& byte : b.Bits)
      byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    return b;
  };
  auto streamSize = [](const TBitmap& b) {
    // Rebuilds the Sub-filtered row by hand: filter byte 1, then each index minus the one before
    // it, modulo 256.
    Bytes raw{1};
    const std::uint8_t* p = b.ScanLine(0);
    for (int i = 0; i < b.GetWidth(); ++i)
      raw.push_back(static_cast<std::uint8_t>(p[i] - (i ? p[i - 1] : 0)));
    return OneShotDeflate(raw).size();
  };
  for (std::size_t target : {std::size_t{65535}, std::size_t{65536}}) {
    int width = 65400;
    while (width < 65535 && streamSize(bitmapOf(width)) < target) ++width;
    ASSERT_EQ(streamSize(bitmapOf(width)), target) << "no width gives " << target;
    const auto chunks = Chunks(SaveBitmap(bitmapOf(width)));
    std::vector<std::size_t> sizes;
    for (const auto& c : chunks)
      if (c.type == "IDAT") sizes.push_back(c.data.size());
    const std::vector<std::size_t> expected =
        target == 65535 ? std::vector<std::size_t>{65535} : std::vector<std::size_t>{65535, 1};
    EXPECT_EQ(sizes, expected);
  }
}

struct Format {
  // A PNG colour type paired with a bit depth.
  std::uint8_t colorType, depth;
};

// The parameters are the format, whether the source file is interlaced, and whether the saved file
// is interlaced.
class RoundTrip : public ::testing::TestWithParam<std::tuple<Format, bool, bool>> {};

TEST_P(RoundTrip, SavedImageLoadsWithTheSamePixels) {
  const auto [f, interlacedIn, interlacedOut] = GetParam();
  for (std::uint32_t w : {1u, 3u, 8u, 11u}) {
    for (std::uint32_t h : {1u, 4u, 9u}) {
      // The seed w + 13 * h gives each size its own samples.
      const Samples s = MakeSamples(w, h, f.depth, f.colorType, w + 13 * h);
      FileOptions o;
      o.interlaced = interlacedIn;
      // The palette gets 2^depth entries, so every index a sample can take has a colour.
      if (f.colorType == 3) {
        for (std::uint32_t i = 0; i < (1u << f.depth) * 3; ++i)
          o.plte.push_back(static_cast<std::uint8_t>(i * 7));
      }
      const auto png = Load(EncodePng(s, o));
      png->InterlaceMethod = interlacedOut ? TInterlaceMethod::imAdam7 : TInterlaceMethod::imNone;
      // With all five filters allowed, the encoder can pick any of them for each row, so every
      // filter's path is exercised by the round trip.
      png->Filters = FilterBit(pfNone) | FilterBit(pfSub) | FilterBit(pfUp) | FilterBit(pfAverage) |
                     FilterBit(pfPaeth);
      const auto again = Load(Save(*png));
      // The interlace choice made on the loaded object must carry through into the saved file.
      EXPECT_EQ(again->InterlaceMethod, png->InterlaceMethod);
      for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x)
          ASSERT_EQ(ShownPixel(*again, x, y), ShownPixel(*png, x, y))
              << w << "x" << h << " pixel " << x << "," << y;
    }
  }
}

// These 15 pairs are every colour type and bit depth combination the PNG standard allows.
const Format kFormats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                           {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};

INSTANTIATE_TEST_SUITE_P(AllFormats, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::Bool(),
                                            ::testing::Bool()),
                         [](const auto& p) {
                           // Names each case from its parameters, for example ct3_d4_in7_out0.
                           const Format f = std::get<0>(p.param);
                           return "ct" + std::to_string(f.colorType) + "_d" +
                                  std::to_string(f.depth) +
                                  (std::get<1>(p.param) ? "_in7" : "_in0") +
                                  (std::get<2>(p.param) ? "_out7" : "_out0");
                         });

}  // namespace
