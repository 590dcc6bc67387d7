#pragma once
// Limits that keep a hostile file from making the codec allocate without bound. One place, so
// they are easy to find and to change.
#include <cstddef>
#include <cstdint>

#include "imaging/limits.h"

namespace PngLimits {
// Pixel buffer and alpha plane of one decoded image together: the program's one picture limit.
constexpr std::uint64_t kMaxImageBytes = ImageLimits::kMaxPictureBytes;
// Text of one zTXt chunk once inflated; a longer one is treated as undecodable.
constexpr std::uint64_t kMaxInflatedText = 8ull << 20;
// Width and height, as the PNG object's header allows them.
constexpr std::uint32_t kMaxSide = 65535;
// Chunks kept of one file (image data after the first run and chromaticities are skipped, not
// kept): far more than any real file carries, as libpng caps the chunks it keeps of one file.
constexpr std::size_t kMaxChunks = 1000;
}  // namespace PngLimits
