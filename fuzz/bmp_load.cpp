// A BMP file loaded, then its pixels read as the program draws and saves them.
#include <exception>
#include <vector>

#include "fuzz/claimed_size.h"
#include "fuzz/fuzz_target.h"
#include "imaging/bitmap.h"
#include "imaging/canvas.h"
#include "imaging/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The DIB header starts after the 14-byte file header.
  if (size > 14 && PassOver(claimed::DibPixels(data + 14, size - 14))) return 0;
  TBitmap bitmap;
  try {
    TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
    bitmap.LoadFromStream(in);
  } catch (const std::exception&) {
    return 0;
  }
  // Every loaded picture is drawn, whatever its size.
  TCanvas canvas(32, 32, 0);
  canvas.StretchDraw(TRect{0, 0, 32, 32}, bitmap);
  // The width is cast through uint32 so the product is 64-bit; only pictures within
  // kFuzzWorkPixels have their 24-bit bottom-up rows read.
  if (std::uint64_t{static_cast<std::uint32_t>(bitmap.GetWidth())} * bitmap.GetHeight() <=
      kFuzzWorkPixels)
    (void)bitmap.BottomUpPixels(24);
  return 0;
}
