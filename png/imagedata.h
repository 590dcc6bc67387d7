#pragma once
// The image data as one piece: its filtered size, inflated in one call and deflated in one call
// (libdeflate). Pictures whose filtered data is larger than kWholeImageDataLimit go through
// zlib row by row instead, so that a save stays within its memory budget: one whole buffer
// costs the filtered image and, for writing, its compressed stream beside the picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "png/adam7.h"

// 96 MB of filtered data: a 4096 x 4096 picture with alpha (64 MB) is done whole, an
// 8192 x 8192 one (192 MB as RGB) is streamed, and its save stays near one picture.
inline constexpr std::uint64_t kWholeImageDataLimit = 96ull << 20;

// The bytes of the filtered image: every row of every pass with its filter byte.
std::uint64_t FilteredImageBytes(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                 std::uint8_t colorType, bool interlaced);

// A buffer of bytes not set to anything first: the whole image data is written over at once,
// and clearing it first would cost a pass over memory of the picture's size.
struct TWholeBuffer {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size = 0;
  explicit TWholeBuffer(std::size_t n = 0)
      : bytes(n ? std::make_unique_for_overwrite<std::uint8_t[]>(n) : nullptr), size(n) {}
  std::uint8_t* data() const { return bytes.get(); }
};

// Inflates a zlib stream into exactly `size` bytes; none when the stream is damaged, asks for a
// dictionary, or does not give exactly that many bytes. The reader then goes through zlib row
// by row, which reads what it can and says what is wrong.
std::optional<TWholeBuffer> InflateWhole(const std::uint8_t* data, std::size_t length,
                                         std::size_t size);

// Deflates `data` as one zlib stream at `level` (zlib's 0 to 9); `size` is the stream's.
TWholeBuffer DeflateWhole(const std::uint8_t* data, std::size_t length, int level);
