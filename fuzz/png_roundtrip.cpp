// A PNG file decoded, copied with AssignPNG, saved and decoded again: the same pixels.
#include <exception>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/load_png.h"
#include "imaging/stream.h"
#include "png/pngobject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPNGObject png;
  if (!LoadPng(png, data, size)) return 0;
  const int w = png.GetWidth(), h = png.GetHeight();
  if (std::uint64_t{static_cast<std::uint32_t>(w)} * static_cast<std::uint32_t>(h) >
      kFuzzWorkPixels)
    return 0;
  TPNGObject copy;
  copy.AssignPNG(png);
  TMemoryStream saved;
  try {
    copy.SaveToStream(saved);
  } catch (const std::exception&) {
    return 0;  // chunks the program keeps but cannot write back (refused with the codec's error)
  }
  saved.Seek(0, TSeekOrigin::soBeginning);
  TPNGObject again;
  again.LoadFromStream(saved);  // what the program wrote, it reads back
  FUZZ_CHECK(again.GetWidth() == w && again.GetHeight() == h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) FUZZ_CHECK(again.GetPixels(x, y) == png.GetPixels(x, y));
  return 0;
}
