#pragma once
// SSE2 loops of the encoder's row filters and of its repeat count. Filtering looks only at the
// raw rows, never at its own output, so 16 bytes go at once whatever the pixel's size. Each
// loop does the bytes from `off` (2 for the count) in whole blocks of 16 and returns where it
// stopped; the plain loop does the rest. Only built where the compiler targets SSE2.
#if defined(__SSE2__)
#include <cstddef>
#include <cstdint>

#define PNG_HAVE_SSE2_ENCODE_FILTERS 1

std::size_t FilterSubSse2(const std::uint8_t* r, std::uint8_t* out, std::size_t n, std::size_t off);
std::size_t FilterUpSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                         std::size_t n);
std::size_t FilterAverageSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                              std::size_t n, std::size_t off);
std::size_t FilterPaethSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                            std::size_t n, std::size_t off);
// The count over positions 2 to the returned one (exclusive), and that position.
std::size_t RepeatCountSse2(const std::uint8_t* b, std::size_t n, std::size_t& end);

#endif
