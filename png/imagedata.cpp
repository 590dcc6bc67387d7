/*
 * Sizes, inflates and deflates the image data in one piece through libdeflate. The reader asks
 * InflateWhole for exactly FilteredImageBytes bytes. A nullopt means the stream itself is at
 * fault, while a failed allocation throws instead.
 */
#include "png/imagedata.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>

#include "imaging/exception.h"
#include "imaging/limits.h"
#include "png/pngobject.h"

std::uint64_t FilteredImageBytes(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                 std::uint8_t colorType, bool interlaced) {
  // Each row carries one filter byte, hence the + 1; the product is taken in 64 bits.
  if (!interlaced)
    return std::uint64_t{height} * (PixelInfoFor(width, bitDepth, colorType).rowBytes + 1);
  std::uint64_t total = 0;
  for (const Adam7Pass& pass : kAdam7Passes) {
    const std::uint32_t rowBytes =
        PixelInfoFor(Adam7PassWidth(pass, width), bitDepth, colorType).rowBytes;
    // A pass with no columns, or starting below the last row, adds nothing, not even filter bytes.
    if (rowBytes == 0 || height <= pass.startRow) continue;
    // Rounds up: on height 5, a pass starting at row 4 stepping 8 gives (1 + 7) / 8 = 1 row.
    const std::uint64_t rows = (height - pass.startRow + pass.rowStep - 1) / pass.rowStep;
    total += rows * (rowBytes + 1);
  }
  return total;
}

std::optional<TWholeBuffer> InflateWhole(const std::uint8_t* data, std::size_t length,
                                         std::size_t size) {
  const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  if (!inflater) throw EOutOfMemory(SOutOfMemory);
  TWholeBuffer out(size);
  std::size_t used = 0, made = 0;
  const libdeflate_result result =
      libdeflate_zlib_decompress_ex(inflater.get(), data, length, out.data(), size, &used, &made);
  // A stream with more than size bytes fails for want of space; a shorter one succeeds with made
  // below size.
  if (result != LIBDEFLATE_SUCCESS || made != size) return std::nullopt;
  return out;
}

TWholeBuffer DeflateWhole(const std::uint8_t* data, std::size_t length, int level) {
  const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> deflater(
      libdeflate_alloc_compressor(std::clamp(level, 0, 12)), &libdeflate_free_compressor);
  if (!deflater) throw EOutOfMemory(SOutOfMemory);
  // The bound is the worst case for this length, so the call fits; size is then cut to the
  // stream's real length while the allocation stays.
  TWholeBuffer out(libdeflate_zlib_compress_bound(deflater.get(), length));
  out.size = libdeflate_zlib_compress(deflater.get(), data, length, out.data(), out.size);
  return out;
}
