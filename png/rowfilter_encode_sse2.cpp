/*
 * SSE2 bodies of the encoder's Sub, Up, Average and Paeth filters and of its repeat count. Each
 * loop handles whole 16-byte blocks with unaligned loads and stores, starting at `off` (0 for Up,
 * 2 for the count), and returns the index where it stopped so the plain loop can finish the row.
 */
#include "png/rowfilter_encode_sse2.h"

#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
#include <emmintrin.h>

namespace {

__m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The Paeth predictor of 8 pixels' bytes in 16-bit lanes, as PaethPredictor works it out:
// hi when t <= lo, else lo when hi <= t, else c, with t = 3c - (a + b).
__m128i Paeth16(__m128i a, __m128i b, __m128i c) {
  // In 16-bit lanes t ranges from -510 to 765, so the signed compares below are exact.
  const __m128i t = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(c, c), c), _mm_add_epi16(a, b));
  const __m128i lo = _mm_min_epi16(a, b);
  const __m128i hi = _mm_max_epi16(a, b);
  const __m128i hiAbove = _mm_cmpgt_epi16(hi, t);  // hi > t: not lo
  // Where hi > t the choice is c, otherwise lo; the next select puts hi over both when t <= lo.
  const __m128i nearer = _mm_or_si128(_mm_and_si128(hiAbove, c), _mm_andnot_si128(hiAbove, lo));
  const __m128i tAbove = _mm_cmpgt_epi16(t, lo);  // t > lo: not hi
  return _mm_or_si128(_mm_and_si128(tAbove, nearer), _mm_andnot_si128(tAbove, hi));
}

}  // namespace

std::size_t FilterSubSse2(const std::uint8_t* r, std::uint8_t* out, std::size_t n,
                          std::size_t off) {
  std::size_t i = off;
  // With off 4 and n 40, the blocks start at 4 and 20 and the loop returns 36.
  for (; i + 16 <= n; i += 16) Store(out + i, _mm_sub_epi8(Load(r + i), Load(r + i - off)));
  return i;
}

std::size_t FilterUpSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                         std::size_t n) {
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) Store(out + i, _mm_sub_epi8(Load(r + i), Load(p + i)));
  return i;
}

// The floor of the mean: the rounded-up mean less the odd bit of the sum.
std::size_t FilterAverageSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                              std::size_t n, std::size_t off) {
  const __m128i one = _mm_set1_epi8(1);
  std::size_t i = off;
  for (; i + 16 <= n; i += 16) {
    const __m128i left = Load(r + i - off), up = Load(p + i);
    // With left 3 and up 6, the rounded average is 5 and the odd bit is 1, giving 4.
    const __m128i mean =
        _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
    Store(out + i, _mm_sub_epi8(Load(r + i), mean));
  }
  return i;
}

std::size_t FilterPaethSse2(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                            std::size_t n, std::size_t off) {
  const __m128i zero = _mm_setzero_si128();
  std::size_t i = off;
  for (; i + 16 <= n; i += 16) {
    const __m128i a = Load(r + i - off), b = Load(p + i), c = Load(p + i - off);
    // Widening against zero keeps bytes unsigned in 16-bit lanes: bytes 0 to 7 go to low, 8 to 15
    // to high.
    const __m128i low =
        Paeth16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i high =
        Paeth16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
    // Each predictor is one of a, b and c, which are 0 to 255, so packing with saturation changes
    // nothing.
    Store(out + i, _mm_sub_epi8(Load(r + i), _mm_packus_epi16(low, high)));
  }
  return i;
}

std::size_t RepeatCountSse2(const std::uint8_t* b, std::size_t n, std::size_t& end) {
  std::size_t count = 0, k = 2;
  for (; k + 16 <= n; k += 16) {
    const __m128i x = Load(b + k);
    const __m128i same =
        _mm_or_si128(_mm_cmpeq_epi8(x, Load(b + k - 1)), _mm_cmpeq_epi8(x, Load(b + k - 2)));
    // The mask has one bit per byte equal to either neighbour, so its population count is the
    // block's count.
    count += static_cast<std::size_t>(__builtin_popcount(_mm_movemask_epi8(same)));
  }
  // Below 18 bytes no block runs, so end stays 2 and the count is 0.
  end = k;
  return count;
}

#endif
