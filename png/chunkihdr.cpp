/*
 * Reads and writes the 13-byte header record and lays out the decoded image buffer it describes.
 * LoadFromStream checks the record and calls PrepareLayout, which fills the bitmap info and row
 * size and checks the total size, but allocates nothing. PrepareImageData runs PrepareLayout and
 * then MakeImageBuffers to create the zeroed pixel rows and alpha plane. BufferBitsPerPixel maps a
 * colour type and bit depth to the buffer's bits per pixel, and a 0 from it marks a combination
 * the reader refuses.
 */
#include "png/chunkihdr.h"

#include <algorithm>
#include <cstring>

#include "imaging/stream.h"
#include "png/crc.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pnglimits.h"
#include "png/pngobject.h"

const TChunkClassInfo TChunkIHDR::ClassInfo{"TChunkIHDR", &TChunk::ClassInfo,
                                            &CreateChunkOf<TChunkIHDR>};

// 2-bit samples are widened to 4 bits and 16-bit grayscale is kept at 8 bits. RGB and RGBA of 8 or
// 16 bits become 24-bit pixels, and grayscale with alpha becomes 8-bit, its alpha going to the
// separate plane. Palette images have no 16-bit form, so palette 16 gives 0.
std::uint16_t BufferBitsPerPixel(std::uint8_t colorType, std::uint8_t bitDepth) {
  switch (colorType) {
    case COLOR_GRAYSCALE:
      return bitDepth == 1 || bitDepth == 4 || bitDepth == 8 ? bitDepth
             : bitDepth == 2                                 ? 4
             : bitDepth == 16                                ? 8
                                                             : 0;
    case COLOR_PALETTE:
      return bitDepth == 1 || bitDepth == 4 || bitDepth == 8 ? bitDepth : bitDepth == 2 ? 4 : 0;
    case COLOR_RGB:
    case COLOR_RGBALPHA:
      return bitDepth == 8 || bitDepth == 16 ? 24 : 0;
    case COLOR_GRAYSCALEALPHA:
      return bitDepth == 8 || bitDepth == 16 ? 8 : 0;
    default:
      return 0;
  }
}

bool TChunkIHDR::LoadFromStream(TStream& stream, const TChunkName& name, std::uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // Fewer than 13 bytes cannot hold the record, whose fields are read below at fixed offsets.
  if (DataSize() < 13) RaiseError<EPngInvalidIHDR>(EPNGInvalidIHDRText);
  const std::uint8_t* d = Data();
  IHDRData.Width = ReadBE32(d);
  IHDRData.Height = ReadBE32(d + 4);
  IHDRData.BitDepth = d[8];
  IHDRData.ColorType = d[9];
  IHDRData.CompressionMethod = d[10];
  IHDRData.FilterMethod = d[11];
  IHDRData.InterlaceMethod = d[12];
  if (IHDRData.Width > PngLimits::kMaxSide || IHDRData.Height > PngLimits::kMaxSide)
    RaiseError<EPNGSizeExceeds>(EPNGSizeExceedsText);
  if (IHDRData.CompressionMethod != 0)
    RaiseError<EPNGUnknownCompression>(EPNGUnknownCompressionText);
  if (IHDRData.InterlaceMethod > 1) RaiseError<EPNGUnknownInterlace>(EPNGUnknownInterlaceText);
  // An empty image or a format the decoder has no row layout for cannot be shown: refuse it
  // here rather than keep a header without a buffer.
  if (IHDRData.Width == 0 || IHDRData.Height == 0 ||
      BufferBitsPerPixel(IHDRData.ColorType, IHDRData.BitDepth) == 0)
    RaiseError<EPngInvalidIHDR>(EPNGInvalidIHDRText);
  // The object takes its interlace method from the record, and SaveToStream writes the object's
  // value back, so a load followed by a save keeps it.
  Owner().InterlaceMethod =
      IHDRData.InterlaceMethod == 1 ? TInterlaceMethod::imAdam7 : TInterlaceMethod::imNone;
  // The buffers are made by the image data's reader, which makes them beside its own work.
  PrepareLayout();
  return true;
}

bool TChunkIHDR::SaveToStream(TStream& stream) {
  // 2-bit images are held at 4 bits per pixel, so they are written as 4-bit ones.
  if (IHDRData.BitDepth == 2) IHDRData.BitDepth = 4;
  // The data is rebuilt from IHDRData on every save, so any bytes read earlier are replaced.
  ResizeData(13);
  std::uint8_t* d = Data();
  WriteBE32(d, IHDRData.Width);
  WriteBE32(d + 4, IHDRData.Height);
  d[8] = IHDRData.BitDepth;
  d[9] = IHDRData.ColorType;
  d[10] = IHDRData.CompressionMethod;
  d[11] = IHDRData.FilterMethod;
  // The method the IDAT writer uses is the object's, so that is what the header says.
  d[12] = Owner().InterlaceMethod == TInterlaceMethod::imAdam7 ? 1 : 0;
  return SaveData(stream);
}

void TChunkIHDR::FreeImageData() {
  ImageData = {};
  ImageAlpha = {};
}

void TChunkIHDR::PrepareImageData() {
  // Layout comes first because MakeImageBuffers sizes its buffers from the BytesPerRow it sets; a
  // refused size raises before anything is allocated.
  PrepareLayout();
  MakeImageBuffers();
}

void TChunkIHDR::MakeImageBuffers() {
  const bool hasAlpha =
      IHDRData.ColorType == COLOR_GRAYSCALEALPHA || IHDRData.ColorType == COLOR_RGBALPHA;
  // One alpha byte per pixel with no row padding, and an empty plane for colour types without
  // alpha.
  ImageAlpha.assign(hasAlpha ? std::size_t{IHDRData.Width} * IHDRData.Height : 0, 0);
  ImageData.assign(std::size_t{BytesPerRow} * IHDRData.Height, 0);
}

void TChunkIHDR::PrepareLayout() {
  // Clearing BitmapInfo also clears its colour table, so a caller that keeps colours, as Assign
  // does, must copy them after this.
  BitmapInfo = {};
  FreeImageData();
  const std::uint16_t bits = BufferBitsPerPixel(IHDRData.ColorType, IHDRData.BitDepth);
  // Every buffer of 8 bits or fewer is indexed through the colour table, including 16-bit
  // grayscale held at 8 bits and grayscale with alpha.
  HasPalette = bits <= 8;
  TBitmapInfoHeader& h = BitmapInfo.bmiHeader;
  h.biSize = sizeof(TBitmapInfoHeader);
  h.biWidth = static_cast<std::int32_t>(IHDRData.Width);
  h.biHeight = static_cast<std::int32_t>(IHDRData.Height);
  h.biPlanes = 1;
  h.biBitCount = bits;
  h.biCompression = BI_RGB_;

  // Width and height are at most 65535, so these products fit 64 bits with room to spare.
  const std::uint64_t rowBytes = DibRowBytes(IHDRData.Width, bits);
  const std::uint64_t pixels = rowBytes * IHDRData.Height;
  const bool hasAlpha =
      IHDRData.ColorType == COLOR_GRAYSCALEALPHA || IHDRData.ColorType == COLOR_RGBALPHA;
  const std::uint64_t alpha = hasAlpha ? std::uint64_t{IHDRData.Width} * IHDRData.Height : 0;
  // The alpha plane counts toward the limit together with the pixel rows; for example, a 1000 by
  // 1000 RGBA image adds 1,000,000 alpha bytes. The error is raised before BytesPerRow changes.
  if (pixels + alpha > PngLimits::kMaxImageBytes) RaiseError<EPNGOutMemory>(EPNGOutMemoryText);

  BytesPerRow = static_cast<std::uint32_t>(rowBytes);
  Owner().DeletePaletteHandle();
}

void TChunkIHDR::Assign(const TChunk& source) {
  const auto* header = dynamic_cast<const TChunkIHDR*>(&source);
  // Only another header can be assigned; any other chunk raises.
  if (!header) RaiseError<EPngError>(EPNGCannotAssignChunkText);
  IHDRData = header->IHDRData;
  PrepareImageData();
  // Both buffers were just sized from the copied IHDRData.
  std::copy(header->ImageData.begin(), header->ImageData.end(), ImageData.begin());
  std::copy(header->ImageAlpha.begin(), header->ImageAlpha.end(), ImageAlpha.begin());
  // The colour table is copied last because PrepareLayout cleared it.
  std::memcpy(BitmapInfo.bmiColors, header->BitmapInfo.bmiColors, sizeof(BitmapInfo.bmiColors));
}
