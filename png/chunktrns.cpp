/*
 * tRNS keeps the chunk's bytes in a 256-entry PaletteValues array, and BitTransparency tells
 * whether transparency is all or nothing. For palette images the entries are per-index alpha; for
 * grayscale and RGB they are the two-byte samples of a single transparent colour, which
 * SetTransparentColor builds from a colour value. Loading and SetTransparentColor read the header
 * chunk, whose colour type picks the layout.
 */
#include "png/chunktrns.h"

#include <algorithm>
#include <cstring>

#include "png/chunkihdr.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"

const TChunkClassInfo TChunktRNS::ClassInfo{"TChunktRNS", &TChunk::ClassInfo,
                                            &CreateChunkOf<TChunktRNS>};

namespace {

// A palette's transparency is a bit mask when exactly one entry is not opaque, and that one is
// fully transparent.
bool IsBitTransparency(const std::uint8_t* values, std::uint32_t count) {
  // thatIsZero follows the last entry below 255, which only decides the result when there is
  // exactly one such entry. For example, {255, 0, 255} gives true, while {0, 0} or {255, 128}
  // gives false.
  std::uint32_t below = 0;
  bool thatIsZero = false;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (values[i] < 255) {
      ++below;
      thatIsZero = values[i] == 0;
    }
  }
  return below == 1 && thatIsZero;
}

}  // namespace

bool TChunktRNS::LoadFromStream(TStream& stream, const TChunkName& name, std::uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  if (size > 256) RaiseError<EPNGInvalidPalette>(EPNGInvalidPaletteText);
  // Entries past the chunk's data count as opaque.
  std::fill(std::begin(PaletteValues), std::end(PaletteValues), 255);
  std::memcpy(PaletteValues, Data(), size);
  switch (GetHeader().IHDRData.ColorType) {
    case COLOR_GRAYSCALE:
    case COLOR_RGB:
      // Grayscale and RGB name one fully transparent colour, so their transparency is always all
      // or nothing.
      BitTransparency = true;
      break;
    case COLOR_PALETTE:
      BitTransparency = IsBitTransparency(PaletteValues, size);
      break;
    default:
      BitTransparency = false;
  }
  return true;
}

bool TChunktRNS::SaveToStream(TStream& stream) {
  // Data longer than 256 bytes is written as it was read, without PaletteValues.
  if (DataSize() <= 256) std::memcpy(Data(), PaletteValues, DataSize());
  return SaveData(stream);
}

void TChunktRNS::SetTransparentColor(std::uint32_t colour) {
  // Red is the low byte of colour, then green, then blue.
  const std::uint8_t red = colour & 0xFF, green = (colour >> 8) & 0xFF,
                     blue = (colour >> 16) & 0xFF;
  // The grayscale and RGB cases store each sample as two bytes, high byte first, with the high
  // byte left 0.
  std::fill(std::begin(PaletteValues), std::end(PaletteValues), 0);
  BitTransparency = true;
  const TChunkIHDR& header = GetHeader();
  switch (header.IHDRData.ColorType) {
    case COLOR_GRAYSCALE:
      ResizeData(2);
      PaletteValues[1] = red;
      break;
    case COLOR_RGB:
      ResizeData(6);
      PaletteValues[1] = red;
      PaletteValues[3] = green;
      PaletteValues[5] = blue;
      break;
    case COLOR_PALETTE: {
      // The first palette entry equal to the colour becomes transparent and the entries before it
      // opaque; with no match, index stays 0. For example, a match at entry 3 gives 255, 255, 255,
      // 0 and a data size of 4.
      std::uint32_t index = 0;
      for (std::uint32_t i = 0; i < 256; ++i) {
        const TRGBQuad& c = header.BitmapInfo.bmiColors[i];
        if (c.rgbBlue == blue && c.rgbGreen == green && c.rgbRed == red) {
          index = i;
          break;
        }
      }
      std::fill(PaletteValues, PaletteValues + index, 255);
      ResizeData(index + 1);
      break;
    }
    // Other colour types keep their data size, with all values zero.
    default:
      break;
  }
}

void TChunktRNS::Assign(const TChunk& source) {
  // The base assignment runs first; the values and BitTransparency are then copied only from a
  // tRNS source.
  TChunk::Assign(source);
  if (const auto* trns = dynamic_cast<const TChunktRNS*>(&source)) {
    std::memcpy(PaletteValues, trns->PaletteValues, sizeof(PaletteValues));
    BitTransparency = trns->BitTransparency;
  }
}
