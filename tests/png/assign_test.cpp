// Copying one image into another with AssignPNG and the per-class copy rules.
#include <gtest/gtest.h>

#include "png/chunkgama.h"
#include "png/chunkihdr.h"
#include "png/chunkplte.h"
#include "png/chunktext.h"
#include "png/chunktrns.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pngobject.h"
#include "tests/png/pixels.h"
#include "tests/png/pngfixture.h"

using namespace fixture;

namespace {

// Builds a 5 by 4 palette image with gAMA 50000 and a zTXt chunk holding keyword k and compressed
// text v. The two zero bytes are the keyword's terminator and compression method 0.
std::unique_ptr<TPNGObject> PaletteImage() {
  Samples s = MakeSamples(5, 4, 8, 3, 2);
  for (auto& v : s.values) v %= 3;
  FileOptions o;
  o.plte = {10, 20, 30, 40, 50, 60, 70, 80, 90};
  o.extra = {Chunk("gAMA", Be32(50000)),
             Chunk("zTXt", Cat({Text("k"), {0, 0}, Deflate(Text("v"))}))};
  auto png = Load(EncodePng(s, o));
  // The tRNS chunk is appended after the chunks read from the file.
  png->Chunks().Add<TChunktRNS>();
  return png;
}

TEST(AssignPNG, CopiesSettingsChunksAndPixels) {
  auto source = PaletteImage();
  // These are values other than the defaults, so the checks below show they were copied rather
  // than left as they start.
  source->CompressionLevel = 3;
  source->Filters = FilterBit(pfUp) | FilterBit(pfPaeth);
  source->SetMaxIdatSize(80000);
  TChunktRNS* trns = source->Chunks().ItemFromClass<TChunktRNS>();
  // Entry 1 is made fully transparent, so the copy's tRNS can be told apart from a freshly created
  // one.
  trns->PaletteValues[1] = 0;
  trns->BitTransparency = true;

  TPNGObject copy;
  copy.Assign(*source);
  EXPECT_EQ(copy.CompressionLevel, 3);
  EXPECT_EQ(copy.Filters, source->Filters);
  EXPECT_EQ(copy.MaxIdatSize(), 80000u);
  // The counts match, and each position holds the same class and chunk name, so the chunk order is
  // kept as well.
  ASSERT_EQ(copy.Chunks().Count(), source->Chunks().Count());
  for (std::size_t i = 0; i < copy.Chunks().Count(); ++i) {
    EXPECT_EQ(copy.Chunks().Item(i)->ClassType(), source->Chunks().Item(i)->ClassType());
    EXPECT_EQ(copy.Chunks().Item(i)->GetChunkName(), source->Chunks().Item(i)->GetChunkName());
  }
  EXPECT_EQ(copy.Chunks().ItemFromClass<TChunkgAMA>()->GetValue(), 50000u);
  EXPECT_EQ(copy.Chunks().ItemFromClass<TChunkPLTE>()->Count(), 3u);
  EXPECT_TRUE(copy.Chunks().ItemFromClass<TChunktRNS>()->BitTransparency);
  EXPECT_EQ(copy.Chunks().ItemFromClass<TChunktRNS>()->PaletteValues[1], 0);
  EXPECT_EQ(copy.Chunks().ItemFromClass<TChunkzTXt>()->Text, "v");
  for (std::uint32_t y = 0; y < 4; ++y)
    for (std::uint32_t x = 0; x < 5; ++x)
      ASSERT_EQ(ShownPixel(copy, x, y), ShownPixel(*source, x, y));
  // The copy's pixels carry the correction already; like the source, it has the tables that
  // undo it on saving, or a save and a reload would correct the copy twice.
  EXPECT_FALSE(source->GammaIsIdentity());
  EXPECT_TRUE(std::equal(std::begin(copy.GammaTable), std::end(copy.GammaTable),
                         std::begin(source->GammaTable)));
  EXPECT_TRUE(std::equal(std::begin(copy.InverseTable), std::end(copy.InverseTable),
                         std::begin(source->InverseTable)));
}

TEST(AssignPNG, CopyHasItsOwnPixelsAndAlpha) {
  const Samples s = MakeSamples(4, 3, 8, 6, 8);
  const auto source = Load(EncodePng(s, {}));
  TPNGObject copy;
  source->AssignTo(copy);
  // XOR with 0xFF changes any byte, so each inequality below shows that the copy's pixels, alpha
  // and palette are stored apart from the source's.
  copy.GetScanline(1)[0] ^= 0xFF;
  copy.GetAlphaScanline(2)[3] ^= 0xFF;
  copy.GetHeader().BitmapInfo.bmiColors[0].rgbRed = 9;
  EXPECT_NE(copy.GetScanline(1)[0], source->GetScanline(1)[0]);
  EXPECT_NE(copy.GetAlphaScanline(2)[3], source->GetAlphaScanline(2)[3]);
  EXPECT_NE(copy.GetHeader().BitmapInfo.bmiColors[0].rgbRed,
            source->GetHeader().BitmapInfo.bmiColors[0].rgbRed);
}

// The header, palette and gamma chunks each refuse a text chunk. ADD_FAILURE names any chunk that
// accepted it without throwing.
TEST(AssignPNG, IncompatibleChunksAreRefused) {
  TPNGObject owner;
  TChunkIHDR header(owner);
  TChunkPLTE palette(owner);
  TChunkgAMA gama(owner);
  TChunktEXt text(owner);
  for (TChunk* target : std::initializer_list<TChunk*>{&header, &palette, &gama}) {
    try {
      target->Assign(text);
      ADD_FAILURE() << target->GetChunkName();
    } catch (const EPngError& e) {
      EXPECT_EQ(e.Message(), EPNGCannotAssignChunkText);
    }
  }
}

// The copy first holds the palette image, so its emptiness afterwards shows that assigning an
// empty object clears what was there.
TEST(AssignPNG, CopyOfAnEmptyObjectIsEmpty) {
  TPNGObject empty, copy;
  copy.Assign(*PaletteImage());
  copy.Assign(empty);
  EXPECT_TRUE(copy.GetEmpty());
}

}  // namespace
