// A PNG file loaded, then drawn onto a canvas in its own transparency mode and in the other two
// (the transparency removed, a colour key, an alpha channel), and copied for the clipboard.
#include <exception>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "fuzz/load_png.h"
#include "imaging/stream.h"
#include "png/pngobject.h"

namespace {

void DrawBothWays(const TPNGObject& png) {
  TCanvas small(48, 40, 0x808080);
  png.Draw(small, TRect{-3, 2, 45, 37});
  if (std::uint64_t{static_cast<std::uint32_t>(png.GetWidth())} * png.GetHeight() <=
      kFuzzWorkPixels)
    (void)png.SaveToClipboardFormat();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPNGObject png;
  if (!LoadPng(png, data, size)) {
    FUZZ_CHECK(png.GetEmpty());  // a refused file leaves nothing half-made
    TCanvas canvas(8, 8, 0);
    png.Draw(canvas, TRect{0, 0, 8, 8});
    FUZZ_CHECK(png.SaveToClipboardFormat().GetEmpty());
    return 0;
  }
  try {
    DrawBothWays(png);
    png.RemoveTransparency();
    DrawBothWays(png);
    png.SetTransparentColor(png.GetPixels(0, 0));
    DrawBothWays(png);
    png.CreateAlpha();
    DrawBothWays(png);
  } catch (const std::exception&) {
    // The codec may refuse an operation on this image with its error.
  }
  return 0;
}
