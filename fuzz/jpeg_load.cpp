// A JPEG file loaded and decoded, in full colour and for an 8-bit display.
#include <exception>
#include <vector>

#include "fuzz/claimed_size.h"
#include "fuzz/fuzz_target.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // JpegPixels gives 0 when it finds no frame header, so such inputs are still read.
  if (PassOver(claimed::JpegPixels(data, size))) return 0;
  // Each pass starts from a fresh object and stream; the second asks for 8-bit pixels before its
  // first Bitmap call.
  for (bool eightBit : {false, true}) {
    TJPEGImage jpeg;
    try {
      TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
      jpeg.LoadFromStream(in);
      if (eightBit) jpeg.PixelFormat = TJPEGPixelFormat::jf8Bit;
      const TBitmap& b = jpeg.Bitmap();
      FUZZ_CHECK(b.GetWidth() == jpeg.GetWidth() && b.GetHeight() == jpeg.GetHeight());
    } catch (const std::exception&) {
    }
  }
  return 0;
}
