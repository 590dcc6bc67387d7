// The image with its transparency as one bitmap of straight alpha, and back: how a picture with
// transparency travels between the codec, the clipboard and the other picture formats.
#include <algorithm>
#include <cstring>

#include "imaging/bitmap.h"
#include "png/chunkihdr.h"
#include "png/chunktrns.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pngobject.h"

namespace {

// Reads pixel x of a packed row, leftmost pixel in the highest bits: with 2 bits, x = 5 lies in
// row[1] shifted right by 4. Any other depth is taken as one byte a pixel.
int IndexAt(const std::uint8_t* row, int bits, std::uint32_t x) {
  if (bits == 1) return (row[x / 8] >> (7 - x % 8)) & 1;
  if (bits == 2) return (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
  if (bits == 4) return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
  return row[x];
}

}  // namespace

TBitmap TPNGObject::AlphaBitmap() const {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>(EPNGHeaderNotPresentText);
  const TPNGTransparencyMode mode = GetTransparencyMode();
  // With no transparency the result is whatever ImageBitmap gives, not a 32-bit bitmap with alpha
  // set.
  if (mode == TPNGTransparencyMode::ptmNone) return ImageBitmap();
  const TChunkIHDR& h = GetHeader();
  const std::uint32_t width = h.IHDRData.Width, height = h.IHDRData.Height;
  const int bits = h.BitmapInfo.bmiHeader.biBitCount;
  const std::uint8_t type = h.IHDRData.ColorType;
  const auto* trns = chunks_.ItemFromClass<TChunktRNS>();
  const std::uint32_t key = GetTransparentColor();
  // A colour key applies only to non-palette images; palette images take their alpha per entry
  // from tRNS instead.
  const bool keyed = mode == TPNGTransparencyMode::ptmBit && type != COLOR_PALETTE;
  TBitmap out(static_cast<int>(width), static_cast<int>(height), 32);
  out.Alpha = true;
  if (bits == 24 && !keyed) {  // true colour with alpha: the common copy, in one tight loop
    for (std::uint32_t y = 0; y < height; ++y) {
      const std::uint8_t* row = GetScanline(y);
      const std::uint8_t* alpha = GetAlphaScanline(y);
      std::uint8_t* o = out.ScanLine(static_cast<int>(y));
      for (std::uint32_t x = 0; x < width; ++x, o += 4, row += 3) {
        o[0] = row[0], o[1] = row[1], o[2] = row[2];
        // No alpha plane means fully opaque.
        o[3] = alpha ? alpha[x] : 255;
      }
    }
    return out;
  }
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = GetScanline(y);
    const std::uint8_t* alpha = GetAlphaScanline(y);
    std::uint8_t* o = out.ScanLine(static_cast<int>(y));
    for (std::uint32_t x = 0; x < width; ++x, o += 4) {
      if (bits == 24) {
        std::memcpy(o, row + 3 * x, 3);
        o[3] = alpha ? alpha[x] : 255;
      } else if (type == COLOR_GRAYSCALEALPHA) {
        o[0] = o[1] = o[2] = row[x];
        o[3] = alpha[x];
      } else {
        const int index = IndexAt(row, bits, x);
        const TRGBQuad& c = h.BitmapInfo.bmiColors[index];
        o[0] = c.rgbBlue, o[1] = c.rgbGreen, o[2] = c.rgbRed;
        // Grey without alpha and palette images both go through the colour table, but only palette
        // images take alpha from tRNS.
        o[3] = type == COLOR_PALETTE && trns ? trns->PaletteValues[index] : 255;
      }
      if (keyed) {
        // Packs red low and blue high: blue 0x10, green 0x20, red 0x30 gives 0x102030, which must
        // equal key for the pixel to become transparent.
        const std::uint32_t rgb = o[2] | (o[1] << 8) | (std::uint32_t{o[0]} << 16);
        o[3] = rgb == key ? 0 : 255;
      }
    }
  }
  return out;
}

// Copies byte 3 of each 4-byte pixel into the alpha plane, row for row. The plane must already
// exist with Width bytes a row. The bitmap's rows must be 32-bit and at least Width pixels wide.
void TPNGObject::SetAlphaFrom(const TBitmap& bitmap) {
  TChunkIHDR& h = GetHeader();
  const std::uint32_t width = h.IHDRData.Width;
  for (std::uint32_t y = 0; y < h.IHDRData.Height; ++y) {
    const std::uint8_t* in = bitmap.ScanLine(static_cast<int>(y));
    std::uint8_t* a = GetAlphaScanline(y);
    for (std::uint32_t x = 0; x < width; ++x) a[x] = in[4 * x + 3];
  }
}
