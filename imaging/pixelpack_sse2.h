#pragma once
// Packing 32-bit blue-green-red-unused pixels (the clipboard's usual layout) into 24-bit ones
// with SSE2, where the compiler targets it; bitmap.cpp's byte loop does the tail and serves
// everywhere else.
#if defined(__SSE2__)
#include <cstdint>

#define IMAGING_HAVE_SSE2_PACK 1

// Writes the first of `count` pixels of `src` (4 bytes each) to `dst` (3 bytes each) and
// returns how many it wrote; the rest (a few, none for short rows) is the caller's. Stays
// within 4 * `count` bytes read and 3 * `count` bytes written; the two must not overlap.
std::uint32_t PackBgrxToBgrSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t count);

#endif
