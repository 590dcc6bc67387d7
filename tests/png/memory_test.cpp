// What pictures cost: the clipboard copy of a large image holds one picture-sized bitmap, not
// two; the picture limit stops a clipboard copy that cannot fit; reading a pixel copies nothing;
// and no tRNS chunk stays when the transparency is removed.
#include <gtest/gtest.h>

#include "imaging/exception.h"
#include "png/chunktrns.h"
#include "png/pngobject.h"
#include "tests/common/alloc_probe.h"
#include "tests/png/pngfixture.h"

namespace {

using namespace fixture;

// A 1-bit palette image of the size whose rows are all zero: a few kilobytes of file.
Bytes OneBitImage(std::uint32_t width, std::uint32_t height) {
  const std::size_t row = 1 + (width + 7) / 8;
  return Png({Ihdr(width, height, 1, 3), Chunk("PLTE", {255, 0, 0, 0, 0, 255}),
              Chunk("IDAT", Deflate(Bytes(row * height, 0), 9)), Iend()});
}

TEST(PngMemory, TheClipboardCopyHoldsOnePictureNotTwo) {
  const auto png = Load(OneBitImage(8192, 4096));
  const std::size_t canvas = std::size_t{8192} * 4096 * 4;
  AllocProbe probe;
  const TBitmap copy = png->SaveToClipboardFormat();
  EXPECT_EQ(copy.GetWidth(), 8192);
  EXPECT_EQ(copy.Bits[2], 255);  // red: the first colour, drawn over white
  // The white canvas, the image lent to it for drawing: no second canvas, no image copy.
  EXPECT_LT(probe.Peak(), canvas + canvas / 8);
}

TEST(PngMemory, AClipboardCopyBeyondThePictureLimitIsRefused) {
  const auto png = Load(OneBitImage(65535, 17000));  // 4.4 GB as a 32-bit bitmap
  AllocProbe probe;
  EXPECT_THROW(png->SaveToClipboardFormat(), EOutOfMemory);
  EXPECT_LT(probe.Peak(), std::size_t{1} << 20);
}

TEST(PngMemory, ReadingAPixelCopiesNothing) {
  Samples s = MakeSamples(300, 200, 8, 2, 7);
  const auto png = Load(EncodePng(s, {}));
  AllocProbe probe;
  std::uint32_t sum = 0;
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 11) sum += png->GetPixels(x, y);
  EXPECT_EQ(probe.Requests(), 0u);
  const std::uint32_t first = png->GetPixels(0, 0);
  EXPECT_EQ(first, s.At(0, 0, 0) | (s.At(0, 0, 1) << 8) | (s.At(0, 0, 2) << 16));
  EXPECT_EQ(png->GetPixels(300, 0), 0u);  // outside
  EXPECT_NE(sum, 0u);
}

// Two tRNS chunks cannot come together any more (a file with two is refused, and the list
// refuses a second one), and removing the transparency leaves none in any case.
TEST(PngMemory, RemovingTheTransparencyRemovesEveryTrnsChunk) {
  Samples s = MakeSamples(4, 4, 8, 2, 3);
  const auto png = Load(EncodePng(s, {}));
  png->Chunks().Add<TChunktRNS>();
  EXPECT_ANY_THROW(png->Chunks().Add<TChunktRNS>());
  png->RemoveTransparency();
  EXPECT_EQ(png->Chunks().ItemFromClass<TChunktRNS>(), nullptr);
  EXPECT_FALSE(png->GetTransparent());
}

}  // namespace
