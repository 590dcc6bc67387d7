// A WebP file loaded and decoded; a small picture is then written lossless and read back, which
// must give its pixels exactly.
#include <exception>
#include <vector>

#include "fuzz/claimed_size.h"
#include "fuzz/fuzz_target.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (PassOver(claimed::WebPPixels(data, size))) return 0;
  TWebPImage webp;
  try {
    TMemoryStream in(std::vector<std::uint8_t>(data, data + size));
    webp.LoadFromStream(in);
    const TBitmap& b = webp.Bitmap();
    FUZZ_CHECK(b.GetWidth() == webp.GetWidth() && b.GetHeight() == webp.GetHeight());
    FUZZ_CHECK(b.Alpha == webp.HasAlpha());
    if (b.GetEmpty() || std::uint64_t(b.GetWidth()) * b.GetHeight() > kFuzzWorkPixels) return 0;
    TMemoryStream again;
    SaveWebP(b, true, 90, again);
    TWebPImage back;
    again.Seek(0, TSeekOrigin::soBeginning);
    back.LoadFromStream(again);
    if (b.Alpha) {
      FUZZ_CHECK(back.Bitmap().Bits == b.Bits);
    } else {  // the fourth byte of an opaque picture means nothing
      const TBitmap& c = back.Bitmap();
      FUZZ_CHECK(c.Bits.size() == b.Bits.size());
      for (std::size_t i = 0; i < b.Bits.size(); ++i)
        FUZZ_CHECK(i % 4 == 3 || c.Bits[i] == b.Bits[i]);
    }
  } catch (const std::exception&) {
  }
  return 0;
}
