// How an image is transparent, its transparent colour, and the operations that change it;
// the pixel buffer seen as a bitmap, one pixel at a time, and as a palette.
#include <algorithm>

#include "imaging/bitmap.h"
#include "png/chunkihdr.h"
#include "png/chunkplte.h"
#include "png/chunktrns.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pngobject.h"

namespace {

// Packs red into the low byte and blue into bits 16 to 23, the colour layout used throughout this
// file.
std::uint32_t Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return r | (std::uint32_t{g} << 8) | (std::uint32_t{b} << 16);
}

// Grey images of 1, 2 or 4 bits become 8-bit grey, the buffer's indices spread over 0..255,
// as colour type 4 has no smaller depth.
void WidenGrey(TPNGObject& png, TChunkIHDR& h) {
  const int bits = h.BitmapInfo.bmiHeader.biBitCount;
  // The depth is read from the buffer's biBitCount, not the file, so 2-bit greys stored as 4-bit
  // indices yield 16 levels.
  const std::uint32_t levels = 1u << bits;  // the buffer holds 2-bit greys as 4-bit indices
  // The old samples are copied out before the buffer is prepared again for the new depth.
  const std::vector<std::uint8_t> old = h.ImageData;
  const std::uint32_t oldRow = h.BytesPerRow, width = h.IHDRData.Width;
  h.IHDRData.BitDepth = 8;
  h.PrepareImageData();
  for (std::uint32_t y = 0; y < h.IHDRData.Height; ++y) {
    const std::uint8_t* src = old.data() + std::size_t{oldRow} * y;
    std::uint8_t* dst = h.ImageData.data() + std::size_t{h.BytesPerRow} * y;
    for (std::uint32_t x = 0; x < width; ++x) {
      const int perByte = 8 / bits;
      // Samples are packed most significant first: with 4 bits, x = 3 reads byte 1 with shift (2 -
      // 1 - 1) * 4 = 0, its low nibble.
      const std::uint32_t v =
          (src[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
      // Spreads indices evenly: a 4-bit index 5 becomes 5 * 255 / 15 = 85, and a 1-bit index 1
      // becomes 255.
      dst[x] = static_cast<std::uint8_t>(v * 255 / (levels - 1));
    }
  }
  // The table becomes a full 256-entry grey ramp through the gamma table, matching the new 8-bit
  // sample values.
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t g = png.GammaTable[i];
    h.BitmapInfo.bmiColors[i] = TRGBQuad{g, g, g, 0};
  }
}

}  // namespace

TPNGTransparencyMode TPNGObject::GetTransparencyMode() const {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>(EPNGHeaderNotPresentText);
  const auto* trns = chunks_.ItemFromClass<TChunktRNS>();
  switch (GetHeader().IHDRData.ColorType) {
    case COLOR_GRAYSCALE:
    case COLOR_RGB:
      // For grey and truecolour a tRNS chunk is a single colour key, so only on/off transparency
      // is possible.
      return trns ? TPNGTransparencyMode::ptmBit : TPNGTransparencyMode::ptmNone;
    case COLOR_PALETTE:
      if (!trns) return TPNGTransparencyMode::ptmNone;
      // For palettes, the chunk's BitTransparency flag chooses between on/off and graded per-entry
      // transparency.
      return trns->BitTransparency ? TPNGTransparencyMode::ptmBit
                                   : TPNGTransparencyMode::ptmPartial;
    case COLOR_GRAYSCALEALPHA:
    case COLOR_RGBALPHA:
      // The alpha colour types count as partial whether or not a tRNS chunk exists.
      return TPNGTransparencyMode::ptmPartial;
    default:
      return TPNGTransparencyMode::ptmNone;
  }
}

std::uint32_t TPNGObject::GetTransparentColor() const {
  if (!HeaderPresent()) return 0;
  const auto* trns = chunks_.ItemFromClass<TChunktRNS>();
  if (!trns) return 0;
  const std::uint8_t* d = trns->Data();
  const std::uint32_t size = trns->DataSize();
  const TChunkIHDR& h = GetHeader();
  switch (h.IHDRData.ColorType) {
    case COLOR_GRAYSCALE:
      // tRNS samples are two bytes each, high byte first, and only the low bytes d[1], d[3], d[5]
      // are used; data that is too short gives 0, the same as black.
      return size >= 2 ? Rgb(d[1], d[1], d[1]) : 0;
    case COLOR_RGB:
      return size >= 6 ? Rgb(d[1], d[3], d[5]) : 0;
    case COLOR_PALETTE:
      // The first palette entry with alpha 0 wins; only entries within the chunk's data size are
      // checked, and 0 is returned when none is fully transparent.
      for (std::uint32_t i = 0; i < size && i < 256; ++i)
        if (trns->PaletteValues[i] == 0) {
          const TRGBQuad& c = h.BitmapInfo.bmiColors[i];
          return Rgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
      return 0;
    default:
      return 0;
  }
}

void TPNGObject::SetTransparentColor(std::uint32_t colour) {
  if (!HeaderPresent()) return;
  const std::uint8_t type = GetHeader().IHDRData.ColorType;
  if (type == COLOR_GRAYSCALEALPHA || type == COLOR_RGBALPHA)
    RaiseError<EPNGCannotChangeTransparent>(EPNGCannotChangeTransparentText);
  auto* trns = chunks_.ItemFromClass<TChunktRNS>();
  // A new chunk goes where Add places tRNS: after PLTE, or before the first IDAT.
  if (!trns) trns = chunks_.Add<TChunktRNS>();
  trns->SetTransparentColor(colour);
}

// Every tRNS chunk goes: a list built by program may hold more than one.
void TPNGObject::RemoveTransparency() {
  while (auto* trns = chunks_.ItemFromClass<TChunktRNS>()) chunks_.RemoveChunk(trns);
}

// Grey and truecolour images get an opaque alpha plane, palette images an opaque table.
// A colour-key tRNS has no meaning for the alpha colour types and would make the saved file
// invalid, so it goes.
void TPNGObject::CreateAlpha() {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>(EPNGHeaderNotPresentText);
  TChunkIHDR& h = GetHeader();
  const std::uint8_t type = h.IHDRData.ColorType;
  if (type == COLOR_GRAYSCALE || type == COLOR_RGB) {
    RemoveTransparency();
    // Widening happens before the colour type changes, because WidenGrey reads the old buffer
    // depth.
    if (type == COLOR_GRAYSCALE && h.IHDRData.BitDepth < 8) WidenGrey(*this, h);
    h.IHDRData.ColorType = type == COLOR_GRAYSCALE ? COLOR_GRAYSCALEALPHA : COLOR_RGBALPHA;
    // One alpha byte per pixel, all 255, so the image looks the same as before.
    h.ImageAlpha.assign(std::size_t{h.IHDRData.Width} * h.IHDRData.Height, 255);
    return;
  }
  if (type != COLOR_PALETTE) return;
  auto* trns = chunks_.ItemFromClass<TChunktRNS>();
  if (!trns) trns = chunks_.Add<TChunktRNS>();
  std::fill(std::begin(trns->PaletteValues), std::end(trns->PaletteValues), 255);
  // The data size becomes one entry per possible index, so a 4-bit palette image gets 16.
  trns->ResizeData(1u << h.IHDRData.BitDepth);
  // Clearing the flag makes GetTransparencyMode report ptmPartial for this palette image.
  trns->BitTransparency = false;
}

const std::vector<TRGBQuad>& TPNGObject::GetPalette() {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>(EPNGHeaderNotPresentText);
  const std::uint8_t type = GetHeader().IHDRData.ColorType;
  // Other colour types get an empty result, and any cached table is dropped.
  if (type != COLOR_GRAYSCALE && type != COLOR_PALETTE) {
    palette_.clear();
    return palette_;
  }
  // The cache is only filled when empty, so it stays stale until DeletePaletteHandle clears it
  // after a table change.
  if (palette_.empty()) {
    const TRGBQuad* table = GetHeader().BitmapInfo.bmiColors;
    palette_.assign(table, table + 256);
  }
  return palette_;
}

TBitmap TPNGObject::ImageBitmap() const {
  const TChunkIHDR& h = GetHeader();
  const int bits = h.BitmapInfo.bmiHeader.biBitCount;
  TBitmap b(static_cast<int>(h.IHDRData.Width), static_cast<int>(h.IHDRData.Height), bits);
  b.Bits = h.ImageData;
  // Only buffers of 8 bits or fewer carry a table, with 1 << bits entries, such as 16 for a 4-bit
  // buffer.
  if (bits <= 8) b.Colors.assign(h.BitmapInfo.bmiColors, h.BitmapInfo.bmiColors + (1 << bits));
  return b;
}

// One pixel read from the image buffer where it lies: no copy of the image per call.
std::uint32_t TPNGObject::GetPixels(int x, int y) const {
  if (!HeaderPresent()) return 0;
  TChunkIHDR& h = GetHeader();
  if (x < 0 || y < 0 || x >= static_cast<int>(h.IHDRData.Width) ||
      y >= static_cast<int>(h.IHDRData.Height) || h.ImageData.empty())
    return 0;
  const int bits = h.BitmapInfo.bmiHeader.biBitCount;
  const std::uint8_t* row = GetScanline(static_cast<std::uint32_t>(y));
  if (bits > 8) {
    // Pixels above 8 bits are read as three bytes in blue-green-red order, so p[2] is red and goes
    // to the low byte.
    const std::uint8_t* p = row + 3 * x;
    return p[2] | (p[1] << 8) | (std::uint32_t{p[0]} << 16);
  }
  const int perByte = 8 / bits;
  // Index extraction uses the same most-significant-first packing as WidenGrey.
  const int index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
  const TRGBQuad& q = h.BitmapInfo.bmiColors[index];
  return q.rgbRed | (q.rgbGreen << 8) | (std::uint32_t{q.rgbBlue} << 16);
}

// Truecolour buffers take the colour itself; palette buffers the nearest colour-table entry.
void TPNGObject::SetPixels(int x, int y, std::uint32_t colour) {
  if (!HeaderPresent()) return;
  TChunkIHDR& h = GetHeader();
  if (x < 0 || y < 0 || x >= static_cast<int>(h.IHDRData.Width) ||
      y >= static_cast<int>(h.IHDRData.Height))
    return;
  const std::uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  std::uint8_t* row = GetScanline(static_cast<std::uint32_t>(y));
  const int bits = h.BitmapInfo.bmiHeader.biBitCount;
  if (bits == 24) {
    // The buffer stores blue, green, red.
    row[3 * x] = b, row[3 * x + 1] = g, row[3 * x + 2] = r;
    return;
  }
  // The nearest entry is found by squared RGB distance; only a strictly smaller distance replaces
  // the best, so ties keep the lower index.
  int best = 0, bestDistance = -1;
  for (int i = 0; i < (1 << bits); ++i) {
    const TRGBQuad& c = h.BitmapInfo.bmiColors[i];
    const int d = (c.rgbRed - r) * (c.rgbRed - r) + (c.rgbGreen - g) * (c.rgbGreen - g) +
                  (c.rgbBlue - b) * (c.rgbBlue - b);
    if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  const int perByte = 8 / bits, shift = (perByte - 1 - x % perByte) * bits, mask = (1 << bits) - 1;
  std::uint8_t& byte = row[x / perByte];
  // Only this pixel's bits are cleared before the index is ORed in: for 4 bits at x = 1, shift is
  // 0 and the low nibble is replaced.
  byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | (best << shift));
}
