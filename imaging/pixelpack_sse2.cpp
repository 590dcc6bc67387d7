#include "imaging/pixelpack_sse2.h"

#if defined(IMAGING_HAVE_SSE2_PACK)
#include <emmintrin.h>

#include <cstddef>

// Four pixels a step: in each 64-bit half the second pixel moves down a byte over the first
// one's unused byte, and the halves are stored 6 bytes apart, 8 bytes each. The 2 bytes past
// the 12 are overwritten by the next step, so the loop keeps 5 pixels from the end.
std::uint32_t PackBgrxToBgrSse2(const std::uint8_t* src, std::uint8_t* dst, std::uint32_t count) {
  const __m128i first = _mm_set1_epi64x(0xFFFFFF);
  const __m128i second = _mm_set1_epi64x(0xFFFFFF000000);
  std::uint32_t x = 0;
  for (; x + 5 <= count; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + std::size_t{x} * 4));
    const __m128i packed =
        _mm_or_si128(_mm_and_si128(v, first), _mm_and_si128(_mm_srli_epi64(v, 8), second));
    std::uint8_t* out = dst + std::size_t{x} * 3;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), _mm_srli_si128(packed, 8));
  }
  return x;
}

#endif
