// The loading loop: the order of its checks and errors, CRC checks per chunk kind, chunks it
// skips, keeps or refuses, and the saving loop.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

#include "imaging/stream.h"
#include "png/chunk.h"
#include "png/chunkgama.h"
#include "png/chunkidat.h"
#include "png/chunkihdr.h"
#include "png/chunkplte.h"
#include "png/chunktext.h"
#include "png/chunktime.h"
#include "png/chunktrns.h"
#include "png/crc.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pngobject.h"
#include "tests/png/pngfixture.h"

using namespace fixture;
using namespace std::literals;

namespace {

// A 1 x 1 grey picture's data: filter byte 0, then the sample 0x80, deflated into one IDAT chunk.
Bytes OneGrayPixelData() { return Chunk("IDAT", Deflate({0, 0x80})); }
Bytes GrayHeader() { return Ihdr(1, 1, 8, 0); }

// Loads into a fresh object and requires the load to throw E with exactly this message. Any other
// exception type escapes the catch and fails the test.
template <class E>
void ExpectLoadFails(const Bytes& file, const char* text) {
  TPNGObject png;
  TMemoryStream stream(file);
  try {
    png.LoadFromStream(stream);
    FAIL() << "loaded";
  } catch (const E& e) {
    EXPECT_EQ(e.Message(), text);
  }
}

std::vector<std::string> ChunkNames(const TPNGObject& png) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < png.Chunks().Count(); ++i)
    names.push_back(png.Chunks().Item(i)->GetChunkName());
  return names;
}

TEST(Crc, MatchesZlibAndTheStandardCheckValue) {
  const Bytes data = Text("123456789");
  // update_crc takes and returns the CRC register without inversion: the caller starts from all
  // ones and inverts the result. 0xCBF43926 is CRC-32's standard check value for "123456789".
  EXPECT_EQ(~update_crc(0xFFFFFFFFu, data.data(), data.size()), 0xCBF43926u);
  Bytes longer(1000);
  for (std::size_t i = 0; i < longer.size(); ++i) longer[i] = static_cast<std::uint8_t>(i * 7);
  EXPECT_EQ(~update_crc(0xFFFFFFFFu, longer.data(), longer.size()),
            crc32(0, longer.data(), static_cast<uInt>(longer.size())));
  // Fed in pieces of every length up to two steps of the 8-byte loop, the register carries on.
  for (std::size_t piece = 1; piece <= 17; ++piece) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t at = 0; at < longer.size(); at += piece)
      crc = update_crc(crc, longer.data() + at, std::min(piece, longer.size() - at));
    EXPECT_EQ(~crc, crc32(0, longer.data(), static_cast<uInt>(longer.size()))) << piece;
  }
  EXPECT_EQ(ByteSwap(0x11223344u), 0x44332211u);
  EXPECT_EQ(ByteSwap16(0x1122), 0x2211);
}

TEST(Loading, ErrorsComeInTheLoopsOrder) {
  // Each file is wrong in one more way than the loop checks before it.
  ExpectLoadFails<EPNGInvalidFileHeader>(Text("\x89PNG\r\n\x1a\x0b"), EPNGInvalidFileHeaderText);
  // A file shorter than the signature is also a bad signature, not an unexpected end.
  ExpectLoadFails<EPNGInvalidFileHeader>(Text("\x89PN"), EPNGInvalidFileHeaderText);
  // A bare signature with no chunk after it is an unexpected end.
  ExpectLoadFails<EPngUnexpectedEnd>(Signature(), EPNGUnexpectedEndText);
  ExpectLoadFails<EPNGIHDRNotFirst>(Png({OneGrayPixelData(), GrayHeader(), Iend()}),
                                    EPNGIHDRNotFirstText);
  // A file with no IEND runs out of bytes, so it is an unexpected end.
  ExpectLoadFails<EPngUnexpectedEnd>(Png({GrayHeader(), OneGrayPixelData()}),
                                     EPNGUnexpectedEndText);
  ExpectLoadFails<EPNGNoImageData>(Png({GrayHeader(), Iend()}), EPNGNoImageDataText);
  // A type whose first letter is upper case is critical, so an unknown one such as ABCD stops the
  // load.
  ExpectLoadFails<EPNGUnknownCriticalChunk>(
      Png({GrayHeader(), Chunk("ABCD", {1}), OneGrayPixelData(), Iend()}),
      EPNGUnknownCriticalChunkText);
}

// A file that ends inside a chunk's length or type, 1 to 7 bytes into it, is cut short: no
// byte of either is ever taken from outside the file.
TEST(Loading, AFileCutInsideAChunksLengthOrTypeIsAnUnexpectedEnd) {
  const Bytes whole = Png({GrayHeader(), OneGrayPixelData(), Iend()});
  // IEND is the last 12 bytes: length, type and CRC.
  const std::size_t iendAt = whole.size() - 12;  // IEND: length, type, CRC
  // Keeps 1 to 7 of IEND's 8 length-and-type bytes.
  for (std::size_t kept = 1; kept < 8; ++kept) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(iendAt + kept));
    ExpectLoadFails<EPngUnexpectedEnd>(cut, EPNGUnexpectedEndText);
  }
  for (std::size_t kept = 1; kept < 8; ++kept) {  // inside the first chunk's
    // Keeps the 8-byte signature plus 1 to 7 bytes of IHDR's length and type.
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(8 + kept));
    ExpectLoadFails<EPngUnexpectedEnd>(cut, EPNGUnexpectedEndText);
  }
}

TEST(Loading, IhdrNotFirstLeavesNoChunks) {
  TPNGObject png;
  // A text chunk before IHDR must leave the object empty, not holding that text chunk.
  TMemoryStream stream(Png({Chunk("tEXt", Text("a\0b"sv)), GrayHeader(), Iend()}));
  EXPECT_THROW(png.LoadFromStream(stream), EPNGIHDRNotFirst);
  EXPECT_TRUE(png.GetEmpty());
}

// A refused file leaves an empty object, never a header without its pixels: drawing it,
// reading its pixels or making its clipboard bitmap then has nothing to do (these divided by
// zero on the half-made object).
TEST(Loading, ARefusedLoadLeavesAnEmptyObject) {
  // The three files are: an unknown critical chunk after a kept text chunk, no image data, and no
  // IEND.
  const Bytes refused[] = {
      Png({GrayHeader(), Chunk("tEXt", Text("k\0v"sv)), Chunk("QQQQ", {1}), OneGrayPixelData(),
           Iend()}),
      Png({GrayHeader(), Iend()}),
      Png({GrayHeader()}),
  };
  for (const Bytes& file : refused) {
    TPNGObject png;
    TMemoryStream stream(file);
    EXPECT_ANY_THROW(png.LoadFromStream(stream));
    EXPECT_TRUE(png.GetEmpty());
    EXPECT_EQ(png.GetWidth(), 0);
    // The canvas starts filled with 0x123456; drawing the empty object must leave it unchanged.
    TCanvas canvas(4, 4, 0x123456);
    png.Draw(canvas, TRect{0, 0, 4, 4});
    EXPECT_EQ(canvas.Pixel(1, 1), 0x123456u);
    EXPECT_EQ(png.GetPixels(0, 0), 0u);
    EXPECT_TRUE(png.SaveToClipboardFormat().GetEmpty());
  }
}

struct CrcCase {
  const char* name;
  Bytes file;
};

TEST(Loading, WrongCrcOnEveryStoredChunkKindFails) {
  const Bytes data = OneGrayPixelData();
  const Bytes palData = Chunk("IDAT", Deflate({0, 0}));
  const Bytes palHeader = Ihdr(1, 1, 8, 3);
  // Each case flags one chunk of a different kind with true. Whether that kind is parsed, stored
  // raw, image data or IEND, the load must end with the CRC error.
  const CrcCase cases[] = {
      {"IHDR", Png({Chunk("IHDR", Cat({Be32(1), Be32(1), {8, 0, 0, 0, 0}}), true), data, Iend()})},
      {"PLTE", Png({palHeader, Chunk("PLTE", {1, 2, 3}, true), palData, Iend()})},
      {"tRNS",
       Png({palHeader, Chunk("PLTE", {1, 2, 3}), Chunk("tRNS", {0}, true), palData, Iend()})},
      {"gAMA", Png({GrayHeader(), Chunk("gAMA", Be32(45455), true), data, Iend()})},
      {"tEXt", Png({GrayHeader(), Chunk("tEXt", Text("k\0v"sv), true), data, Iend()})},
      {"zTXt", Png({GrayHeader(), Chunk("zTXt", Cat({Text("k"), {0, 0}, Deflate(Text("v"))}), true),
                    data, Iend()})},
      {"tIME", Png({GrayHeader(), Chunk("tIME", {7, 0xE6, 12, 11, 14, 0, 0}, true), data, Iend()})},
      {"generic", Png({GrayHeader(), Chunk("prVt", {1, 2}, true), data, Iend()})},
      {"IDAT", Png({GrayHeader(), Chunk("IDAT", Deflate({0, 0x80}), true), Iend()})},
      {"IEND", Png({GrayHeader(), data, Chunk("IEND", {}, true)})},
  };
  for (const CrcCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLoadFails<EPngInvalidCRC>(c.file, EPngInvalidCRCText);
  }
}

TEST(Loading, CrcOfASecondIdatChunkIsChecked) {
  const Bytes z = Deflate({0, 0x80});
  // The stream is split after 3 bytes. The first IDAT is intact and only the second is flagged, so
  // a failure shows chunks after the first IDAT are checked too.
  const Bytes first(z.begin(), z.begin() + 3), rest(z.begin() + 3, z.end());
  ExpectLoadFails<EPngInvalidCRC>(
      Png({GrayHeader(), Chunk("IDAT", first), Chunk("IDAT", rest, true), Iend()}),
      EPngInvalidCRCText);
}

TEST(Loading, ChrmIsSkippedUncheckedAndUnknownAncillaryIsKeptRaw) {
  // cHRM is flagged yet the load still succeeds, and cHRM is absent from the list. prVt starts
  // with a lower-case letter, so it is ancillary and is kept as a plain TChunk holding its raw
  // bytes.
  const auto png = Load(Png({GrayHeader(), Chunk("cHRM", Bytes(32, 1), true),
                             Chunk("prVt", {9, 8, 7}), OneGrayPixelData(), Iend()}));
  EXPECT_EQ(ChunkNames(*png), (std::vector<std::string>{"IHDR", "prVt", "IDAT", "IEND"}));
  const TChunk* generic = png->Chunks().Item(1);
  EXPECT_EQ(generic->ClassType(), &TChunk::ClassInfo);
  ASSERT_EQ(generic->DataSize(), 3u);
  EXPECT_EQ(generic->Data()[2], 7);
}

TEST(Loading, SplitImageDataGivesOneIdatChunk) {
  const Samples s = MakeSamples(6, 6, 8, 2, 1);
  FileOptions o;
  // idatPiece spreads the encoded stream over several IDAT chunks, while the loaded list still
  // shows a single IDAT.
  o.idatPiece = 10;
  const auto png = Load(EncodePng(s, o));
  EXPECT_EQ(ChunkNames(*png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  EXPECT_NE(png->Chunks().ItemFromClass<TChunkIDAT>(), nullptr);
}

TEST(Loading, KnownChunksGetTheirClasses) {
  // tIME holds the year as the big-endian pair 0x07, 0xE6 (2022), then month, day, hour, minute
  // and second. tEXt splits at its null byte into keyword and text.
  const Bytes file =
      Png({Ihdr(1, 1, 8, 3), Chunk("gAMA", Be32(45455)), Chunk("PLTE", {1, 2, 3}),
           Chunk("tRNS", {0}), Chunk("tIME", {0x07, 0xE6, 12, 11, 14, 15, 16}),
           Chunk("tEXt", Text("Title\0Memo"sv)), Chunk("IDAT", Deflate({0, 0})), Iend()});
  const auto png = Load(file);
  const TPNGList& list = png->Chunks();
  EXPECT_NE(list.ItemFromClass<TChunkgAMA>(), nullptr);
  EXPECT_EQ(list.ItemFromClass<TChunkPLTE>()->Count(), 1u);
  // The single tRNS entry, alpha 0, sets BitTransparency.
  EXPECT_TRUE(list.ItemFromClass<TChunktRNS>()->BitTransparency);
  const TChunktIME* time = list.ItemFromClass<TChunktIME>();
  EXPECT_EQ(time->Year, 2022);
  EXPECT_EQ(time->Month, 12);
  EXPECT_EQ(time->Second, 16);
  const TChunktEXt* text = list.ItemFromClass<TChunktEXt>();
  EXPECT_EQ(text->Keyword, "Title");
  EXPECT_EQ(text->Text, "Memo");
}

TEST(Loading, ZtxtInflatesAndFailsQuietly) {
  auto load = [](const Bytes& zdata) {
    const auto png = Load(Png({GrayHeader(), Chunk("zTXt", zdata), OneGrayPixelData(), Iend()}));
    return png->Chunks().ItemFromClass<TChunkzTXt>()->Text;
  };
  // A zTXt chunk holds the keyword, a null byte, the method byte (0 means deflate), and then the
  // compressed text.
  EXPECT_EQ(load(Cat({Text("Comment"), {0, 0}, Deflate(Text("hello world"))})), "hello world");
  // Unknown method, damaged stream, a stream cut short: no text and no error.
  EXPECT_EQ(load(Cat({Text("Comment"), {0, 1}, Deflate(Text("hello"))})), "");
  EXPECT_EQ(load(Cat({Text("Comment"), {0, 0}, Text("garbage!")})), "");
  Bytes cut = Deflate(Text("hello world, hello world"));
  cut.resize(cut.size() - 4);
  EXPECT_EQ(load(Cat({Text("Comment"), {0, 0}, cut})), "");
}

TEST(Loading, ZtxtThatInflatesWithoutBoundIsDropped) {
  // 64 MiB of repeated 'a' deflates to a few KiB. The chunk's text is dropped, but the image still
  // loads.
  const Bytes bomb = Deflate(Bytes(64u << 20, 'a'), 9);  // 64 MiB of text in a few KiB
  const auto png = Load(Png(
      {GrayHeader(), Chunk("zTXt", Cat({Text("k"), {0, 0}, bomb})), OneGrayPixelData(), Iend()}));
  EXPECT_EQ(png->Chunks().ItemFromClass<TChunkzTXt>()->Text, "");
}

TEST(Saving, WritesSignatureAndEveryChunkAsListed) {
  TPNGObject empty;
  TMemoryStream out;
  empty.SaveToStream(out);
  // An empty object writes only the 8-byte signature.
  EXPECT_EQ(out.Bytes(), Signature());

  const Bytes file = Png({GrayHeader(), Chunk("prVt", {1, 2, 3}), Chunk("tEXt", Text("k\0v"sv)),
                          OneGrayPixelData(), Iend()});
  const auto png = Load(file);
  // After the IDAT chunk is removed from the list, saving writes exactly the remaining chunks in
  // list order, byte for byte.
  png->Chunks().RemoveChunk(png->Chunks().ItemFromClass<TChunkIDAT>());
  TMemoryStream saved;
  png->SaveToStream(saved);
  EXPECT_EQ(saved.Bytes(),
            Png({GrayHeader(), Chunk("prVt", {1, 2, 3}), Chunk("tEXt", Text("k\0v"sv)), Iend()}));
}

TEST(Saving, ZtxtWritesAOneSpaceTextForAnEmptyOne) {
  const auto png = Load(Png({GrayHeader(), OneGrayPixelData(), Iend()}));
  // The zTXt chunk is saved on its own and spliced into a fresh file, so the reload shows what was
  // written for the empty text.
  png->AddzTXt("Note", "");
  TMemoryStream saved;
  png->Chunks().ItemFromClass<TChunkzTXt>()->SaveToStream(saved);
  const auto copy = Load(Png({GrayHeader(), OneGrayPixelData(),
                              Bytes(saved.Bytes().begin(), saved.Bytes().end()), Iend()}));
  EXPECT_EQ(copy->Chunks().ItemFromClass<TChunkzTXt>()->Text, " ");
}

TEST(Object, SettingsAndSize) {
  TPNGObject png;
  EXPECT_TRUE(png.GetEmpty());
  EXPECT_EQ(png.GetWidth(), 0);
  EXPECT_EQ(png.CompressionLevel, 7);
  EXPECT_EQ(png.Filters, FilterBit(pfSub));
  EXPECT_EQ(png.MaxIdatSize(), 65535u);
  png.SetMaxIdatSize(1000);
  // A size under 65535 leaves the maximum at 65535.
  EXPECT_EQ(png.MaxIdatSize(), 65535u);
  png.SetMaxIdatSize(100000);
  EXPECT_EQ(png.MaxIdatSize(), 100000u);
  EXPECT_THROW(png.GetHeader(), EPNGHeaderNotPresent);
  try {
    // Even an empty object refuses a size change, with the cannot-change-size message.
    png.SetWidth(5);
    FAIL();
  } catch (const EPngError& e) {
    EXPECT_EQ(e.Message(), EPNGCannotChangeSizeText);
  }
  EXPECT_THROW(png.SetHeight(5), EPngError);
}

TEST(Object, PixelInfoByFormat) {
  struct Case {
    std::uint32_t width;
    std::uint8_t depth, colorType;
    std::uint32_t rowBytes, offset;
  } cases[] = {{10, 1, 0, 2, 1},   {10, 2, 3, 3, 1},  {10, 16, 0, 20, 2}, {10, 8, 2, 30, 3},
               {10, 16, 2, 60, 6}, {10, 8, 4, 20, 2}, {10, 16, 4, 40, 4}, {10, 8, 6, 40, 4},
               {10, 16, 6, 80, 8}, {3, 4, 0, 2, 1}};
  for (const Case& c : cases) {
    const TPixelInfo info = PixelInfoFor(c.width, c.depth, c.colorType);
    EXPECT_EQ(info.rowBytes, c.rowBytes) << int(c.colorType) << "/" << int(c.depth);
    EXPECT_EQ(info.offset, c.offset) << int(c.colorType) << "/" << int(c.depth);
  }
  // An object with no header reports 0 row bytes.
  EXPECT_EQ(TPNGObject().GetPixelInfo().rowBytes, 0u);
}

TEST(Object, ZlibErrorTexts) {
  // The text is the code's name followed by the code in brackets. Code 0 gets no name, only "(0)".
  EXPECT_STREQ(ZLIBErrors(-3), "data error (-3)");
  EXPECT_STREQ(ZLIBErrors(-6), "incompatible version (-6)");
  EXPECT_STREQ(ZLIBErrors(2), "need dictionary (2)");
  EXPECT_STREQ(ZLIBErrors(0), "(0)");
}

}  // namespace
