#include "png/rowconvert_sse2.h"

#if defined(PNG_HAVE_SSE2_CONVERT)
#include <emmintrin.h>

#include <cstring>

namespace {

// Byte j of the output takes the input byte two to its right when j % 3 == 0 (blue into the
// first place), itself when j % 3 == 1 (green) and two to its left when j % 3 == 2 (red). The
// pattern repeats every 48 bytes, three registers; `phase` is the register's start modulo 3.
__m128i Lanes(int phase, int want) {
  alignas(16) std::int8_t m[16];
  for (int j = 0; j < 16; ++j) m[j] = (phase + j) % 3 == want ? -1 : 0;
  return _mm_load_si128(reinterpret_cast<const __m128i*>(m));
}

struct SwapMasks {
  __m128i blue[3], green[3], red[3];
  SwapMasks() {
    for (int k = 0; k < 3; ++k)
      blue[k] = Lanes(16 * k % 3, 0), green[k] = Lanes(16 * k % 3, 1),
      red[k] = Lanes(16 * k % 3, 2);
  }
};

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

}  // namespace

// 48 bytes (16 pixels) a step, each 16 bytes from three overlapping loads: at the place, two
// bytes to the right and two to the left. The loads reach 2 bytes past each end, so the first
// pixel and the last ones are left to the caller's loop.
std::uint32_t SwapRedAndBlueSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t count) {
  static const SwapMasks masks;
  const std::size_t bytes = std::size_t{count} * 3;
  if (bytes < 3 + 48 + 2) return 0;
  dst[0] = src[2], dst[1] = src[1], dst[2] = src[0];
  std::size_t i = 3;
  for (; i + 48 + 2 <= bytes; i += 48)
    for (int k = 0; k < 3; ++k) {
      const std::size_t at = i + 16 * std::size_t(k);
      const __m128i out =
          _mm_or_si128(_mm_and_si128(Load(src + at), masks.green[k]),
                       _mm_or_si128(_mm_and_si128(Load(src + at + 2), masks.blue[k]),
                                    _mm_and_si128(Load(src + at - 2), masks.red[k])));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), out);
    }
  return static_cast<std::uint32_t>(i / 3);
}

// Four pixels a step. In each 32-bit lane red and blue trade places; the top byte (alpha) is
// packed down to four alpha bytes. Then each 64-bit half closes its gap (the second pixel
// moves down a byte) and the halves are stored 6 bytes apart, each 8 bytes wide: the 2 bytes
// past the 12 are overwritten by the next step, so the loop keeps 5 pixels from the end.
std::uint32_t SplitRgbaToBgrSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint8_t* alpha,
                                 std::uint32_t count) {
  const __m128i low = _mm_set1_epi32(0xFF);
  const __m128i green = _mm_set1_epi32(0xFF00);
  const __m128i first = _mm_set1_epi64x(0xFFFFFF);
  const __m128i second = _mm_set1_epi64x(0xFFFFFF000000);
  std::uint32_t x = 0;
  for (; x + 5 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + std::size_t{x} * 4));
    const __m128i a = _mm_srli_epi32(v, 24);
    const __m128i a8 = _mm_packus_epi16(_mm_packs_epi32(a, a), _mm_setzero_si128());
    const auto alphas = static_cast<std::uint32_t>(_mm_cvtsi128_si32(a8));
    std::memcpy(alpha + x, &alphas, 4);
    const __m128i bgr = _mm_or_si128(_mm_and_si128(v, green),
                                     _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v, 16), low),
                                                  _mm_slli_epi32(_mm_and_si128(v, low), 16)));
    const __m128i packed =
        _mm_or_si128(_mm_and_si128(bgr, first), _mm_and_si128(_mm_srli_epi64(bgr, 8), second));
    std::uint8_t* out = dst + std::size_t{x} * 3;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_srli_si128(packed, 8));
  }
  return x;
}

#endif
