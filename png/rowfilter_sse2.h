#pragma once
// SSE2 loops for undoing Sub, Average and Paeth on 8-bit RGB and RGBA rows, in place or straight
// into the image's blue-green-red rows (and alpha plane). These filters depend on the pixel to
// the left, so the work goes pixel by pixel, with the 3 or 4 channels of a pixel side by side
// in 16-bit lanes. Only built where the compiler targets SSE2; the
// portable loops of rowfilter.cpp serve everywhere else.
#if defined(__SSE2__)
#include <cstddef>
#include <cstdint>

#define PNG_HAVE_SSE2_FILTERS 1

// `Bpp` is 3 or 4; `length` is a multiple of it.
template <std::size_t Bpp>
void UnfilterSubSse2(std::uint8_t* row, std::size_t length);
template <std::size_t Bpp>
void UnfilterAverageSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length);
template <std::size_t Bpp>
void UnfilterPaethSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length);

// Undoes the filter `type` of an 8-bit RGB row `src` straight into `dst` in blue-green-red
// order, the image buffer's; `previous` is the row above in that order (or zeros). Each holds
// `length` bytes, a multiple of 3; `dst` may not overlap `src` or `previous`. Types above 4
// copy the row as it is (red and blue traded).
void UnfilterRgbToBgrSse2(std::uint8_t type, const std::uint8_t* src, const std::uint8_t* previous,
                          std::uint8_t* dst, std::size_t length);
// The same for an 8-bit RGBA row of `pixels` pixels (4 bytes each at `src`): blue, green and red
// to `dst` (3 bytes a pixel), alpha to `alpha`; the row above is `previous` and `previousAlpha`
// in the same layout. None of the outputs may overlap an input.
void UnfilterRgbaToBgrSse2(std::uint8_t type, const std::uint8_t* src, const std::uint8_t* previous,
                           const std::uint8_t* previousAlpha, std::uint8_t* dst,
                           std::uint8_t* alpha, std::size_t pixels);

#endif
