#include "png/rowfilter_sse2.h"

#if defined(PNG_HAVE_SSE2_FILTERS)
#include <emmintrin.h>

#include <cstring>

#include "png/rowconvert_sse2.h"

namespace {

// One pixel in the low lanes of a register, widened to 16 bits a channel. A 3-byte pixel is
// put together in a register, so nothing past the row's end is touched and no narrow store
// to memory is read back wide (which would stall the loop on every pixel).
template <std::size_t Bpp>
__m128i LoadPixel(const std::uint8_t* p) {
  std::uint32_t v;
  if constexpr (Bpp == 4) {
    std::memcpy(&v, p, 4);
  } else {
    std::uint16_t low;
    std::memcpy(&low, p, 2);
    v = low | (std::uint32_t{p[2]} << 16);
  }
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

template <std::size_t Bpp>
void StorePixel(std::uint8_t* p, __m128i wide) {
  const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(wide, wide)));
  if constexpr (Bpp == 4) {
    std::memcpy(p, &v, 4);
  } else {
    const auto low = static_cast<std::uint16_t>(v);
    std::memcpy(p, &low, 2);
    p[2] = static_cast<std::uint8_t>(v >> 16);
  }
}

// Channel sums wrap modulo 256, as the format wants.
__m128i AddBytes(__m128i x, __m128i y) {
  return _mm_and_si128(_mm_add_epi16(x, y), _mm_set1_epi16(0xFF));
}

// The loops read a pixel of `src` before they write that pixel of `dst`, so the two may be the
// same row. With `Swap` the first and third channel of each pixel trade places on the way (the
// file's red-green-blue becomes the image buffer's blue-green-red); `previous` is then in the
// buffer's order already, as the row above in the image is.
template <bool Swap>
__m128i Take(__m128i x) {
  if constexpr (Swap) return _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2));
  return x;
}

template <std::size_t Bpp, bool Swap>
void SubInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t length) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += Bpp) {
    a = AddBytes(Take<Swap>(LoadPixel<Bpp>(src + i)), a);
    StorePixel<Bpp>(dst + i, a);
  }
}

template <std::size_t Bpp, bool Swap>
void AverageInto(const std::uint8_t* src, const std::uint8_t* previous, std::uint8_t* dst,
                 std::size_t length) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += Bpp) {
    const __m128i b = LoadPixel<Bpp>(previous + i);
    const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
    a = AddBytes(Take<Swap>(LoadPixel<Bpp>(src + i)), mean);
    StorePixel<Bpp>(dst + i, a);
  }
}

// The predictor in a form without distances: with lo and hi the smaller and larger of a and b
// and t = 3c - (a + b), it is lo when hi <= t, hi when t <= lo, and c otherwise (the second
// test wins when both hold). This is the format's choice, ties included (a test walks every
// a, b, c), and the steps that wait on `a` are few: the sum, min and max, two compares and two
// selects.
template <std::size_t Bpp, bool Swap>
void PaethInto(const std::uint8_t* src, const std::uint8_t* previous, std::uint8_t* dst,
               std::size_t length) {
  const __m128i one = _mm_set1_epi16(1);
  __m128i a = _mm_setzero_si128();
  __m128i c = _mm_setzero_si128();
  for (std::size_t i = 0; i < length; i += Bpp) {
    const __m128i b = LoadPixel<Bpp>(previous + i);
    const __m128i x = Take<Swap>(LoadPixel<Bpp>(src + i));
    const __m128i t = _mm_sub_epi16(_mm_add_epi16(c, _mm_add_epi16(c, c)), _mm_add_epi16(a, b));
    const __m128i lo = _mm_min_epi16(a, b);
    const __m128i hi = _mm_max_epi16(a, b);
    const __m128i takeLo = _mm_cmpgt_epi16(_mm_add_epi16(t, one), hi);
    const __m128i takeHi = _mm_cmpgt_epi16(_mm_add_epi16(lo, one), t);
    const __m128i first = _mm_xor_si128(c, _mm_and_si128(_mm_xor_si128(c, lo), takeLo));
    const __m128i predictor = _mm_xor_si128(first, _mm_and_si128(_mm_xor_si128(first, hi), takeHi));
    a = AddBytes(x, predictor);
    StorePixel<Bpp>(dst + i, a);
    c = b;
  }
}

void SwapInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t length) {
  const std::size_t pixels = length / 3;
  for (std::size_t x = SwapRedAndBlueSse2(src, dst, static_cast<std::uint32_t>(pixels)); x < pixels;
       ++x) {
    dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
  }
}

}  // namespace

template <std::size_t Bpp>
void UnfilterSubSse2(std::uint8_t* row, std::size_t length) {
  SubInto<Bpp, false>(row, row, length);
}

template <std::size_t Bpp>
void UnfilterAverageSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length) {
  AverageInto<Bpp, false>(row, previous, row, length);
}

template <std::size_t Bpp>
void UnfilterPaethSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length) {
  PaethInto<Bpp, false>(row, previous, row, length);
}

void UnfilterRgbToBgrSse2(std::uint8_t type, const std::uint8_t* src, const std::uint8_t* previous,
                          std::uint8_t* dst, std::size_t length) {
  switch (type) {
    case 1:
      return SubInto<3, true>(src, dst, length);
    case 2:
      SwapInto(src, dst, length);
      for (std::size_t i = 0; i < length; ++i)
        dst[i] = static_cast<std::uint8_t>(dst[i] + previous[i]);
      return;
    case 3:
      return AverageInto<3, true>(src, previous, dst, length);
    case 4:
      return PaethInto<3, true>(src, previous, dst, length);
    default:
      return SwapInto(src, dst, length);
  }
}

template void UnfilterSubSse2<3>(std::uint8_t*, std::size_t);
template void UnfilterSubSse2<4>(std::uint8_t*, std::size_t);
template void UnfilterAverageSse2<3>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterAverageSse2<4>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterPaethSse2<3>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterPaethSse2<4>(std::uint8_t*, const std::uint8_t*, std::size_t);

#endif
