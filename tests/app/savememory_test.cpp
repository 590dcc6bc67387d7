// What a save of a big clipboard picture holds in memory: the picture as read from the
// clipboard's DIB, and what the encoder needs beyond its rows; no copy of the DIB to read it,
// none to check whether the copy repeats, none of the picture inside the PNG codec (its
// filtered rows and their stream, deflated in one piece, are what it holds), and no PNG or BMP
// file in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/clipsave.h"
#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/exception.h"
#include "imaging/stream.h"
#include "tests/common/alloc_probe.h"
#include "tests/common/workfolder.h"
#include "ui/paths.h"

namespace {

// A picture with every byte differing from its neighbours, so that no file is small.
TBitmap Noise(int width, int height, int bits, bool alpha) {
  TBitmap b(width, height, bits);
  for (std::size_t i = 0; i < b.Bits.size(); ++i)
    b.Bits[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 17);
  b.Alpha = alpha;
  return b;
}

// The picture as another program puts it on the clipboard: a packed DIB.
std::vector<std::uint8_t> DibOf(const TBitmap& picture) {
  if (picture.Alpha) return DibV5Of(picture);
  TMemoryStream file;
  picture.SaveToStream(file);
  return {file.Bytes().begin() + 14, file.Bytes().end()};  // without the file header
}

TEST(SaveMemory, AClipboardPictureReachesItsFileWithinItsBuffers) {
  ScopedWorkFolder work;
  const int width = 1200, height = 900;
  for (const bool alpha : {false, true}) {
    const std::vector<std::uint8_t> dib = DibOf(Noise(width, height, alpha ? 32 : 24, alpha));
    const std::pair<TFileFormat, TSaveOptions> ways[] = {
        {TFileFormat::Png, {}},  {TFileFormat::Png, {.smallestPng = false}},
        {TFileFormat::Jpeg, {}}, {TFileFormat::Bmp, {}},
        {TFileFormat::WebP, {}}, {TFileFormat::WebP, {.lossyWebp = true}}};
    for (const auto& [format, options] : ways) {
      const std::string path =
          Utf8FromPath(work.Path() / (std::to_string(IndexOfFormat(format)) + ".out"));
      const std::size_t picture = std::size_t{width} * height * (alpha ? 4 : 3);
      AllocProbe probe;
      TClipSnapshot clip;
      clip.kind = TClipKind::Picture;
      clip.picture = std::make_shared<const TBitmap>(alpha ? ReadAlphaDib(dib.data(), dib.size())
                                                           : ReadPackedDib(dib.data(), dib.size()));
      ASSERT_EQ(clip.picture->Alpha, alpha);
      const std::size_t signature = ContentSignature(clip);
      WriteClip(clip, format, path, options);
      // The picture read, plus the picture-sized buffers the encoder needs beyond its rows: for
      // JPEG its file in memory, for JPEG and BMP of a picture with alpha the picture over
      // white, for PNG the filtered image and its compressed stream (deflated in one piece;
      // this noise hardly compresses). BMP of an opaque picture needs none. WebP is written to
      // the file as the encoder makes it: nothing of ours beside the picture (libwebp's own
      // working memory is its C heap's, which this probe does not see).
      const std::size_t beside = format == TFileFormat::Png    ? 2
                                 : format == TFileFormat::Jpeg ? 1
                                                               : (alpha ? 1 : 0);
      const std::size_t allowed = (1 + beside) * picture + picture / 8;
      EXPECT_LT(probe.Peak(), allowed)
          << "alpha " << alpha << ", format " << IndexOfFormat(format) << ", smallest PNG "
          << options.smallestPng << ", lossy WebP " << options.lossyWebp;
      EXPECT_NE(signature, 0u);
      EXPECT_GT(std::filesystem::file_size(PathFromUtf8(path)), 1000u);
    }
  }
}

// The file is written as it is encoded: an encoder that fails halfway leaves the old file as it
// was and no new file beside it, and its own error reaches the caller.
TEST(SaveMemory, AFailedEncodingLeavesTheOldFile) {
  ScopedWorkFolder work;
  const std::string path = Utf8FromPath(work.Path() / "a.png");
  WriteFileAtomically(path, "old", 3);
  EXPECT_THROW(WriteFileAtomically(path,
                                   [](TStream& out) {
                                     out.WriteBuffer("new", 3);
                                     throw EOutOfMemory("halfway");
                                   }),
               EOutOfMemory);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
