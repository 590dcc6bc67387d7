#pragma once
// The four PNG row filters as the encoder applies them to a raw row `r` (the row above `p`,
// `off` bytes a pixel; bytes left of the row's start count as 0), and the count by which the
// encoder chooses among them. The plain loops here are the reference; FilterSub ... RepeatCount
// use the SSE2 loops of rowfilter_encode_sse2.h where the compiler targets SSE2.
#include <cstddef>
#include <cstdint>

void FilterSubPlain(const std::uint8_t* r, std::uint8_t* out, std::size_t n, std::size_t off);
void FilterUpPlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n);
void FilterAveragePlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                        std::size_t n, std::size_t off);
void FilterPaethPlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                      std::size_t n, std::size_t off);
// Positions from 2 on whose byte repeats one of the two before it.
std::size_t RepeatCountPlain(const std::uint8_t* b, std::size_t n);

void FilterSub(const std::uint8_t* r, std::uint8_t* out, std::size_t n, std::size_t off);
void FilterUp(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n);
void FilterAverage(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n,
                   std::size_t off);
void FilterPaeth(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n,
                 std::size_t off);
std::size_t RepeatCount(const std::uint8_t* b, std::size_t n);
