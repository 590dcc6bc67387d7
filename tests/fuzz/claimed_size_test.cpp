// The size a JPEG claims, as the fuzz search reads it to pass over huge pictures, must be the
// size libjpeg reads: a file the search takes for small but the library decodes as 80
// megapixels made runs crawl. Each case puts bytes the library steps over in front of the
// frame header of a real file and compares with what the program then loads.
#include "fuzz/claimed_size.h"

#include <gtest/gtest.h>

#include <vector>

#include "imaging/jpegimage.h"
#include "imaging/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes SmallJpeg() {
  TBitmap picture(40, 30, 24);
  TJPEGImage jpeg;
  jpeg.Assign(picture);
  TMemoryStream out;
  jpeg.SaveToStream(out);
  return out.Bytes();
}

std::size_t FrameHeaderAt(const Bytes& file) {
  for (std::size_t i = 2; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) return i;
  return 0;
}

struct Case {
  const char* what;
  Bytes before;  // put in front of the frame header
};

TEST(ClaimedJpegSize, IsTheSizeLibjpegReads) {
  const Case cases[] = {
      {"nothing", {}},
      {"extraneous bytes", {0x12, 0x34, 0x00, 0x56}},
      {"fill bytes", {0xFF, 0xFF, 0xFF}},
      {"a stuffed 0xFF and junk", {0xFF, 0x00, 0x77}},
      {"a restart marker alone", {0xFF, 0xD3}},
      {"a segment holding a frame header's bytes",
       {0xFF, 0xE1, 0x00, 0x0B, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x7F, 0xFF, 0x7F, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = SmallJpeg();
    const std::size_t sof = FrameHeaderAt(file);
    ASSERT_NE(sof, 0u);
    file.insert(file.begin() + static_cast<std::ptrdiff_t>(sof), c.before.begin(), c.before.end());
    TJPEGImage loaded;
    TMemoryStream in(file);
    loaded.LoadFromStream(in);
    ASSERT_EQ(loaded.GetWidth(), 40);
    EXPECT_EQ(claimed::JpegPixels(file.data(), file.size()),
              std::uint64_t{40} * static_cast<std::uint64_t>(loaded.GetHeight()));
  }
}

TEST(ClaimedJpegSize, ShortOrScanFirstClaimsNothing) {
  const Bytes file = SmallJpeg();
  const std::size_t sof = FrameHeaderAt(file);
  for (std::size_t cut : {std::size_t{0}, std::size_t{2}, sof, sof + 6})
    EXPECT_EQ(claimed::JpegPixels(file.data(), cut), 0u) << "cut at " << cut;
  Bytes scanFirst = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02};
  scanFirst.insert(scanFirst.end(), file.begin() + static_cast<std::ptrdiff_t>(sof), file.end());
  EXPECT_EQ(claimed::JpegPixels(scanFirst.data(), scanFirst.size()), 0u);
}

}  // namespace
