#pragma once
// The one limit on a picture in memory. Every bitmap the program makes (from a file, from the
// clipboard, as a work surface for drawing) stays within it, so a hostile header or a huge
// clipboard picture is refused with the out-of-memory error instead of exhausting the machine.
#include <cstdint>

namespace ImageLimits {
// Pixel bytes of one picture, alpha plane included where it has one.
constexpr std::uint64_t kMaxPictureBytes = 1ull << 30;
}  // namespace ImageLimits

// The text of the out-of-memory error, as the class library words it.
extern const char* const SOutOfMemory;

// Raises EOutOfMemory when `bytes` of pixels do not fit the limit.
void CheckPictureBytes(std::uint64_t bytes);
