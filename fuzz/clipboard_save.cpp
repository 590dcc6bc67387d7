// A clipboard picture of any header, depth, masks and colour table (the bytes of a CF_DIB, read
// as the program reads the clipboard's picture), saved as JPEG, PNG and BMP. The PNG and BMP
// files read back show the colours the picture shows when drawn.
#include <algorithm>
#include <exception>
#include <vector>

#include "fuzz/claimed_size.h"
#include "fuzz/fuzz_target.h"
#include "imaging/bitmap.h"
#include "imaging/bmpfile.h"
#include "imaging/canvas.h"
#include "imaging/jpegcodec.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"
#include "png/pngobject.h"

namespace {

// A CF_DIB is a BMP file without its 14-byte file header.
std::vector<std::uint8_t> AsBmpFile(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  file.insert(file.end(), data, data + size);
  return file;
}

// Both drawn at their own size, the PNG read back shows every pixel as the picture does. The
// whole surfaces are compared at once: reading the PNG pixel by pixel took three quarters of
// this target's time. Two corners are also read through GetPixels, the reading other code uses.
void CheckShownColours(const TBitmap& source, const TPNGObject& png) {
  const int width = source.GetWidth(), height = source.GetHeight();
  FUZZ_CHECK(png.GetWidth() == width && png.GetHeight() == height);
  const TRect all{0, 0, width, height};
  TCanvas shown(width, height), back(width, height);
  shown.StretchDraw(all, source);
  png.Draw(back, all);
  for (int y = 0; y < height; ++y)
    FUZZ_CHECK(std::equal(shown.Surface().ScanLine(y),
                          shown.Surface().ScanLine(y) + shown.Surface().RowBytes(),
                          back.Surface().ScanLine(y)));
  if (width == 0 || height == 0) return;
  FUZZ_CHECK(png.GetPixels(0, 0) == shown.Pixel(0, 0));
  FUZZ_CHECK(png.GetPixels(width - 1, height - 1) == shown.Pixel(width - 1, height - 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (PassOver(claimed::DibPixels(data, size))) return 0;
  TBitmap picture;
  try {
    TMemoryStream in(AsBmpFile(data, size));
    ReadBmp(picture, in);
  } catch (const std::exception&) {
    return 0;
  }
  if (std::uint64_t{static_cast<std::uint32_t>(picture.GetWidth())} * picture.GetHeight() >
      kFuzzWorkPixels)
    return 0;
  TJPEGImage jpeg;
  jpeg.Assign(picture);
  TMemoryStream jpegFile;
  try {
    jpeg.SaveToStream(jpegFile);
  } catch (const EJPEG&) {
    // JPEG holds at most 65500 pixels a side: a wider picture is refused with the JPEG error,
    // which the program shows; the other formats take it.
    FUZZ_CHECK(picture.GetWidth() > 65500 || picture.GetHeight() > 65500);
  }

  const bool pngCanHold = picture.GetWidth() <= 65535 && picture.GetHeight() <= 65535;
  TPNGObject png;
  try {
    png.Assign(picture);
  } catch (const std::exception&) {
    FUZZ_CHECK(!pngCanHold);  // refused only beyond what the codec holds
  }
  if (pngCanHold) {
    TMemoryStream pngFile;
    png.SaveToStream(pngFile);
    pngFile.Seek(0, TSeekOrigin::soBeginning);
    TPNGObject pngBack;
    pngBack.LoadFromStream(pngFile);
    CheckShownColours(picture, pngBack);
  }

  TMemoryStream bmpFile;
  WriteBmp(picture, bmpFile);
  bmpFile.Seek(0, TSeekOrigin::soBeginning);
  TBitmap bmpBack;
  ReadBmp(bmpBack, bmpFile);
  // The file stores its rows bottom-up whatever order the picture kept them in: row by row the
  // same bits, and the same masks.
  FUZZ_CHECK(bmpBack.GetWidth() == picture.GetWidth() &&
             bmpBack.GetHeight() == picture.GetHeight());
  for (int y = 0; y < picture.GetHeight(); ++y)
    FUZZ_CHECK(std::equal(picture.ScanLine(y), picture.ScanLine(y) + picture.RowBytes(),
                          bmpBack.ScanLine(y)));
  for (int i = 0; i < 3; ++i) FUZZ_CHECK(bmpBack.Masks[i] == picture.Masks[i]);
  return 0;
}
