#pragma once
// The smallest lossless PNG of a picture: the encoder looks at every pixel first and writes the
// least form that keeps each of them exactly: a palette of 1, 2, 4 or 8 bits (with a tRNS
// chunk when colours are transparent) for at most 256 colours, greyscale when every pixel is
// grey, no alpha channel when every pixel is opaque; each row with the filter that suits it
// (for palette and packed rows none or Sub, for the others also Up or one chosen per row: the
// set that compresses the picture best), deflated in one piece at the deflater's highest level.
#include <cstddef>
#include <cstdint>
#include <vector>

class TBitmap;
class TStream;

struct TPngForm {
  std::uint8_t colorType =
      2;  // the PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  std::uint8_t bitDepth = 8;
  // The palette's colours, 0xAARRGGBB, the transparent ones first (so tRNS is short).
  std::vector<std::uint32_t> palette;
};

// The least form that holds every pixel of the bitmap: its colours as 0xAARRGGBB, the alpha of
// a bitmap with `Alpha`, else opaque.
TPngForm SmallestForm(const TBitmap& bitmap);

// Deflate levels (libdeflate's, 0 to 12). The filter set is chosen by writing the whole picture
// with each candidate at kUsualLevel; the set chosen is then deflated at kFinalLevel,
// libdeflate's slowest and smallest (its near-optimal parsing; about a second for a full-screen
// picture, on the saving thread). Pictures of less than kSmallImageData bytes of rows keep their
// best trial in memory in case the final one is no smaller.
inline constexpr std::size_t kSmallImageData = 1 << 20;
inline constexpr int kFinalLevel = 12;
// Sub on every row at this level is what the usual writer (TPNGObject's defaults) writes: it is
// among the trials, and the file is never larger than the best of them.
inline constexpr int kUsualLevel = 7;

// Writes the bitmap in its smallest form; false, with nothing written, for a picture it leaves
// to the usual writer: one with a colour key (Transparent), or whose filtered image is larger
// than the whole-buffer limit.
bool SaveSmallestPng(const TBitmap& bitmap, TStream& stream);
