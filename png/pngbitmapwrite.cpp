// A bitmap written as a PNG row by row: what the program does with every picture it saves, so
// that a big picture is held once (as read) and not a second time as the codec's image.
#include <vector>

#include "imaging/bitmap.h"
#include "png/chunkihdr.h"
#include "png/pngobject.h"

void TPNGObject::SaveBitmap(const TBitmap& bitmap, TStream& stream) {
  AssignLayout(bitmap, bitmap.Transparent, bitmap.TransparentColor);
  rowSource_ = &bitmap;
  try {
    SaveToStream(stream);
  } catch (...) {
    rowSource_ = nullptr;
    throw;
  }
  rowSource_ = nullptr;
}

const std::uint8_t* TPNGObject::EncoderRow(std::uint32_t row,
                                           std::vector<std::uint8_t>& scratch) const {
  if (!rowSource_) return GetScanline(row);
  const TChunkIHDR& h = GetHeader();
  scratch.resize(h.BytesPerRow);
  rowSource_->RowInto(h.HasPalette ? rowSource_->BitsPerPixel() : 24, static_cast<int>(row),
                      scratch.data());
  return scratch.data();
}

const std::uint8_t* TPNGObject::EncoderAlphaRow(std::uint32_t row,
                                                std::vector<std::uint8_t>& scratch) const {
  if (!rowSource_) return GetAlphaScanline(row);
  const TChunkIHDR& h = GetHeader();
  if (h.IHDRData.ColorType != COLOR_RGBALPHA) return nullptr;
  const std::uint8_t* in = rowSource_->ScanLine(static_cast<int>(row));
  scratch.resize(h.IHDRData.Width);
  for (std::uint32_t x = 0; x < h.IHDRData.Width; ++x) scratch[x] = in[4 * x + 3];
  return scratch.data();
}
