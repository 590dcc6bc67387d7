#pragma once
// SSE2 loops for the commonest row conversions: 8-bit truecolour rows without gamma, turned
// from the file's red-green-blue order into the image buffer's blue-green-red (and back, when
// saving), the alpha of RGBA rows going to the alpha plane. Only built where the compiler targets
// SSE2; the portable loops of rowconvert.cpp do the rest of each row and serve everywhere else.
#if defined(__SSE2__)
#include <cstddef>
#include <cstdint>

#define PNG_HAVE_SSE2_CONVERT 1

// Writes the first pixels of the `count` RGB pixels at `src` to `dst` as BGR (or BGR as RGB:
// the encoder uses it the other way) and returns how many pixels from the first it wrote (all
// but a short tail, which is the caller's; none for short rows). Reads and writes only within the 3
// * `count` bytes of each; the two must not overlap.
std::uint32_t SwapRedAndBlueSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t count);
// The same for `count` RGBA pixels: BGR to `dst` (3 * `count` bytes), alpha to `alpha`
// (`count` bytes). Reads 4 * `count` bytes at `src`. None of the three may overlap.
std::uint32_t SplitRgbaToBgrSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint8_t* alpha,
                                 std::uint32_t count);

#endif
