// What pictures cost: the clipboard copy of a large image holds one picture-sized bitmap, not
// two; the picture limit stops a clipboard copy that cannot fit; reading a pixel copies nothing;
// and no tRNS chunk stays when the transparency is removed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/exception.h"
#include "imaging/stream.h"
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

// A small file that claims a large image gets the image's buffer and no buffer of the inflated
// image data beside it: its stream cannot fill one.
TEST(PngMemory, AShortStreamIsNotGivenABufferOfTheImagesSize) {
  const Bytes file = Png({Ihdr(4000, 4000, 8, 6), Chunk("IDAT", Deflate(Bytes(4001, 0))), Iend()});
  const std::size_t image = std::size_t{4000} * 4000 * 4;  // colour rows and alpha plane
  AllocProbe probe;
  try {
    Load(file);
  } catch (const std::exception&) {
    // refused or decoded in part: either way the memory is what counts here
  }
  EXPECT_LT(probe.Peak(), image + image / 8);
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

// A bitmap of the depth whose bytes all differ from their neighbours' (palette entries too),
// with the flags given.
TBitmap Patterned(int width, int height, int bits, std::uint32_t seed) {
  TBitmap b(width, height, bits);
  for (std::size_t i = 0; i < b.Bits.size(); ++i)
    b.Bits[i] = static_cast<std::uint8_t>((i * 2654435761u + seed) >> 13);
  for (std::size_t i = 0; i < b.Colors.size(); ++i)
    b.Colors[i] = TRGBQuad{static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 13),
                           static_cast<std::uint8_t>(255 - i), 0};
  return b;
}

Bytes Written(const std::function<void(TStream&)>& write) {
  TMemoryStream out;
  write(out);
  return out.Bytes();
}

// Writing a bitmap row by row gives the file that assigning it and saving gives, byte for byte,
// for every depth and flag a clipboard picture comes with.
TEST(PngMemory, ABitmapWrittenRowByRowIsTheFileOfItsAssignedCopy) {
  struct Case {
    const char* name;
    TBitmap bitmap;
    TInterlaceMethod interlace = TInterlaceMethod::imNone;
  };
  std::vector<Case> cases;
  for (int bits : {1, 4, 8, 16, 24, 32})
    cases.push_back({"plain", Patterned(37, 11, bits, static_cast<std::uint32_t>(bits))});
  cases.push_back({"top-down", Patterned(9, -6, 24, 5)});
  TBitmap masked = Patterned(13, 7, 32, 9);
  masked.Masks[0] = 0x3FF00000, masked.Masks[1] = 0x000FFC00, masked.Masks[2] = 0x000003FF;
  cases.push_back({"32-bit masks", masked});
  TBitmap alpha = Patterned(15, 9, 32, 11);
  alpha.Alpha = true;
  cases.push_back({"alpha", alpha});
  TBitmap alphaKeyed = alpha;
  alphaKeyed.Transparent = true;
  cases.push_back({"alpha and a transparent colour", alphaKeyed});
  TBitmap keyed = Patterned(10, 10, 24, 13);
  keyed.Transparent = true;
  keyed.TransparentColor = 0x123456;
  cases.push_back({"transparent colour", keyed});
  TBitmap keyedPalette = Patterned(10, 10, 8, 17);
  keyedPalette.Transparent = true;
  cases.push_back({"palette, transparent colour", keyedPalette});
  cases.push_back({"interlaced", alpha, TInterlaceMethod::imAdam7});
  for (const Case& c : cases) {
    const Bytes assigned = Written([&](TStream& out) {
      TPNGObject png;
      png.InterlaceMethod = c.interlace;
      png.Assign(c.bitmap);
      png.SaveToStream(out);
    });
    const Bytes streamed = Written([&](TStream& out) {
      TPNGObject png;
      png.InterlaceMethod = c.interlace;
      png.SaveBitmap(c.bitmap, out);
    });
    EXPECT_EQ(streamed, assigned) << c.name << ", " << c.bitmap.BitsPerPixel() << " bits";
  }
}

// What the program does with each picture it saves as PNG: the bitmap is not copied. Within
// the whole-buffer limit the save holds the filtered image and its compressed stream (each
// about the picture's size for a picture that hardly compresses); beyond it, the rows go
// through zlib one at a time and nothing of the picture's size is held.
TEST(PngMemory, ABitmapIsWrittenWithoutACopyOfIt) {
  for (const bool whole : {true, false})
    for (const bool alpha : {false, true}) {
      TBitmap picture = Patterned(1024, 768, alpha ? 32 : 24, 3);
      picture.Alpha = alpha;
      const std::size_t size = picture.Bits.size();
      TMemoryStream out;
      AllocProbe probe;
      TPNGObject png;
      if (!whole) png.WholeImageDataLimit = 0;
      png.SaveBitmap(picture, out);
      const std::size_t beside = whole ? 2 * size : 0;
      EXPECT_LT(probe.Peak(), out.Bytes().capacity() + beside + size / 4)
          << (alpha ? "alpha" : "opaque") << (whole ? ", whole" : ", row by row");
    }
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
