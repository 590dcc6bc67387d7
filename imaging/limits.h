#pragma once
// The program's limits on what it holds in memory, in one place: a picture, and a text taken
// from the clipboard.
//
// The one limit on a picture in memory. Every bitmap the program makes (from a file, from the
// clipboard, as a work surface for drawing) stays within it, so a hostile header or a huge
// clipboard picture is refused with the out-of-memory error instead of exhausting the machine.
#include <cstdint>

namespace ImageLimits {
// Pixel bytes of one picture, alpha plane included where it has one.
constexpr std::uint64_t kMaxPictureBytes = 1ull << 30;
}  // namespace ImageLimits

namespace TextLimits {
// Bytes of one text from the clipboard, as UTF-8: a longer one is refused whole, never cut.
constexpr std::uint64_t kMaxTextBytes = 64ull << 20;
}  // namespace TextLimits

// The text of the out-of-memory error, as the class library words it.
extern const char* const SOutOfMemory;

// Raises EOutOfMemory when `bytes` of pixels do not fit the limit.
void CheckPictureBytes(std::uint64_t bytes);
