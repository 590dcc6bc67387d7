// A clipboard picture as another program hands it over: the bytes of a CF_DIB or CF_DIBV5 of any
// header, depth, masks and colour table (read by the alpha rules), or of a "PNG" (input that
// starts with the PNG signature, decoded by the codec), saved as JPEG, PNG and BMP as the
// program saves it, and as the smallest PNG and a lossless WebP. An opaque picture's PNG and BMP
// files read back show the colours it shows when drawn; a picture with alpha comes back from its
// PNG with every byte, and its JPEG and BMP are it over white.
#include <algorithm>
#include <exception>
#include <vector>

#include "fuzz/claimed_size.h"
#include "fuzz/fuzz_target.h"
#include "imaging/bitmap.h"
#include "imaging/bmpfile.h"
#include "imaging/canvas.h"
#include "imaging/clipdib.h"
#include "imaging/dib.h"
#include "imaging/jpegcodec.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "png/smallest.h"

namespace {

bool IsPng(const std::uint8_t* data, std::size_t size) {
  return size >= 8 && std::equal(data, data + 8, kPngSignature);
}

// The pixels a "PNG" claims: its header's width and height.
std::uint64_t PngPixels(const std::uint8_t* data, std::size_t size) {
  if (size < 24) return 0;
  return std::uint64_t{claimed::Be16(data + 16) << 16 | claimed::Be16(data + 18)} *
         (claimed::Be16(data + 20) << 16 | claimed::Be16(data + 22));
}

// The picture as the program reads the clipboard's forms of it.
TBitmap ReadClip(const std::uint8_t* data, std::size_t size) {
  if (!IsPng(data, size)) return ReadAlphaDib(data, size);
  TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
  TPNGObject png;
  png.LoadFromStream(in);
  return png.AlphaBitmap();
}

// Written as RGBA and read back, a picture with alpha is every byte it was.
void CheckAlphaKept(const TBitmap& picture, const TPNGObject& png) {
  const TBitmap back = png.AlphaBitmap();
  FUZZ_CHECK(back.Alpha && back.GetWidth() == picture.GetWidth() &&
             back.GetHeight() == picture.GetHeight());
  for (int y = 0; y < picture.GetHeight(); ++y)
    FUZZ_CHECK(std::equal(picture.ScanLine(y), picture.ScanLine(y) + picture.RowBytes(),
                          back.ScanLine(y)));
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

// The PNG file read back: a picture with alpha is every byte it was, an opaque one shows the
// colours `picture` shows.
void CheckPngKeeps(const TBitmap& clip, const TBitmap& picture, TMemoryStream& file) {
  file.Seek(0, TSeekOrigin::soBeginning);
  TPNGObject back;
  back.LoadFromStream(file);
  if (clip.Alpha)
    CheckAlphaKept(clip, back);
  else
    CheckShownColours(picture, back);
}

// Every pixel of `back` is the picture's: its colours as a 24-bit row shows them, and its alpha
// where it has one.
void CheckSamePixels(const TBitmap& picture, const TBitmap& back) {
  FUZZ_CHECK(back.GetWidth() == picture.GetWidth() && back.GetHeight() == picture.GetHeight());
  FUZZ_CHECK(back.Alpha == picture.Alpha);
  const auto width = static_cast<std::uint32_t>(picture.GetWidth());
  std::vector<std::uint8_t> want(DibRowBytes(width, 24)), got(DibRowBytes(width, 24));
  for (int y = 0; y < picture.GetHeight(); ++y) {
    picture.RowInto(24, y, want.data());
    back.RowInto(24, y, got.data());
    FUZZ_CHECK(want == got);
    if (!picture.Alpha) continue;
    for (std::uint32_t x = 0; x < width; ++x)
      FUZZ_CHECK(picture.ScanLine(y)[4 * x + 3] == back.ScanLine(y)[4 * x + 3]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (PassOver(IsPng(data, size) ? PngPixels(data, size) : claimed::DibPixels(data, size)))
    return 0;
  TBitmap clip;
  try {
    clip = ReadClip(data, size);
  } catch (const std::exception&) {
    return 0;
  }
  if (std::uint64_t{static_cast<std::uint32_t>(clip.GetWidth())} * clip.GetHeight() >
      kFuzzWorkPixels)
    return 0;
  // JPEG and BMP keep no alpha: they get the picture over white.
  const TBitmap picture = OverColour(clip, 0xFFFFFF);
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
    png.Assign(clip);
  } catch (const std::exception&) {
    FUZZ_CHECK(!pngCanHold);  // refused only beyond what the codec holds
  }
  if (pngCanHold) {
    TMemoryStream pngFile;
    png.SaveToStream(pngFile);
    CheckPngKeeps(clip, picture, pngFile);
  }
  // The smallest PNG keeps what the PNG of old keeps.
  TMemoryStream smallestFile;
  if (pngCanHold && SaveSmallestPng(clip, smallestFile)) CheckPngKeeps(clip, picture, smallestFile);

  // A lossless WebP keeps every pixel: its colours, and its alpha where it has one.
  if (clip.GetWidth() <= 16383 && clip.GetHeight() <= 16383) {
    TMemoryStream webpFile;
    SaveWebP(clip, true, 90, webpFile);
    webpFile.Seek(0, TSeekOrigin::soBeginning);
    TWebPImage webp;
    webp.LoadFromStream(webpFile);
    CheckSamePixels(clip, webp.Bitmap());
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
