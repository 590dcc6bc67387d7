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

// Where a loop puts the pixels it has unfiltered and finds the row above. `Packed` is a row of
// `Bpp`-byte pixels; `Split` is an RGBA row kept as the image keeps it: blue, green, red in the
// image row and alpha in the alpha plane (lanes 0 to 3 of a register hold B, G, R, A).
template <std::size_t Bpp>
struct Packed {
  std::uint8_t* row;
  const std::uint8_t* above;
  __m128i Above(std::size_t x) const { return LoadPixel<Bpp>(above + x * Bpp); }
  void Put(std::size_t x, __m128i v) const { StorePixel<Bpp>(row + x * Bpp, v); }
};

struct Split {
  std::uint8_t *row, *alpha;
  const std::uint8_t *above, *aboveAlpha;
  __m128i Above(std::size_t x) const {
    return _mm_insert_epi16(LoadPixel<3>(above + x * 3), aboveAlpha[x], 3);
  }
  void Put(std::size_t x, __m128i v) const {
    const auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    const auto low = static_cast<std::uint16_t>(bytes);
    std::memcpy(row + x * 3, &low, 2);
    row[x * 3 + 2] = static_cast<std::uint8_t>(bytes >> 16);
    alpha[x] = static_cast<std::uint8_t>(bytes >> 24);
  }
};

// The loops read pixel x of `src` (`SrcBpp` bytes each) before they put pixel x, so `src` may
// be the packed row they write. With `Swap` the first and third channel trade places on the
// way in (the file's red-green-blue becomes the image's blue-green-red); the row above is then
// in the image's order already.
template <bool Swap>
__m128i Take(__m128i x) {
  if constexpr (Swap) return _mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2));
  return x;
}

template <std::size_t SrcBpp, bool Swap, class Out>
void SubInto(const std::uint8_t* src, const Out& out, std::size_t pixels) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t x = 0; x < pixels; ++x) {
    a = AddBytes(Take<Swap>(LoadPixel<SrcBpp>(src + x * SrcBpp)), a);
    out.Put(x, a);
  }
}

template <std::size_t SrcBpp, bool Swap, class Out>
void AverageInto(const std::uint8_t* src, const Out& out, std::size_t pixels) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t x = 0; x < pixels; ++x) {
    const __m128i mean = _mm_srli_epi16(_mm_add_epi16(a, out.Above(x)), 1);
    a = AddBytes(Take<Swap>(LoadPixel<SrcBpp>(src + x * SrcBpp)), mean);
    out.Put(x, a);
  }
}

// The predictor in a form without distances: with lo and hi the smaller and larger of a and b
// and t = 3c - (a + b), it is lo when hi <= t, hi when t <= lo, and c otherwise (the second
// test wins when both hold). This is the format's choice, ties included (a test walks every
// a, b, c), and the steps that wait on `a` are few: the sum, min and max, two compares and two
// selects.
template <std::size_t SrcBpp, bool Swap, class Out>
void PaethInto(const std::uint8_t* src, const Out& out, std::size_t pixels) {
  const __m128i one = _mm_set1_epi16(1);
  __m128i a = _mm_setzero_si128();
  __m128i c = _mm_setzero_si128();
  for (std::size_t x = 0; x < pixels; ++x) {
    const __m128i b = out.Above(x);
    const __m128i v = Take<Swap>(LoadPixel<SrcBpp>(src + x * SrcBpp));
    const __m128i t = _mm_sub_epi16(_mm_add_epi16(c, _mm_add_epi16(c, c)), _mm_add_epi16(a, b));
    const __m128i lo = _mm_min_epi16(a, b);
    const __m128i hi = _mm_max_epi16(a, b);
    const __m128i takeLo = _mm_cmpgt_epi16(_mm_add_epi16(t, one), hi);
    const __m128i takeHi = _mm_cmpgt_epi16(_mm_add_epi16(lo, one), t);
    const __m128i first = _mm_xor_si128(c, _mm_and_si128(_mm_xor_si128(c, lo), takeLo));
    const __m128i predictor = _mm_xor_si128(first, _mm_and_si128(_mm_xor_si128(first, hi), takeHi));
    a = AddBytes(v, predictor);
    out.Put(x, a);
    c = b;
  }
}

// Types 0 (and above 4) and 2: the row turned around (and split) first, then the row above
// added byte by byte, which the compiler vectorises.
void SwapInto(const std::uint8_t* src, std::uint8_t* dst, std::size_t pixels) {
  for (std::size_t x = SwapRedAndBlueSse2(src, dst, static_cast<std::uint32_t>(pixels)); x < pixels;
       ++x) {
    dst[3 * x] = src[3 * x + 2], dst[3 * x + 1] = src[3 * x + 1], dst[3 * x + 2] = src[3 * x];
  }
}

void SplitInto(const std::uint8_t* src, const Split& out, std::size_t pixels) {
  for (std::size_t x =
           SplitRgbaToBgrSse2(src, out.row, out.alpha, static_cast<std::uint32_t>(pixels));
       x < pixels; ++x) {
    const std::uint8_t* p = src + 4 * x;
    out.row[3 * x] = p[2], out.row[3 * x + 1] = p[1], out.row[3 * x + 2] = p[0];
    out.alpha[x] = p[3];
  }
}

void AddAbove(std::uint8_t* row, const std::uint8_t* above, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + above[i]);
}

}  // namespace

template <std::size_t Bpp>
void UnfilterSubSse2(std::uint8_t* row, std::size_t length) {
  SubInto<Bpp, false>(row, Packed<Bpp>{row, nullptr}, length / Bpp);
}

template <std::size_t Bpp>
void UnfilterAverageSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length) {
  AverageInto<Bpp, false>(row, Packed<Bpp>{row, previous}, length / Bpp);
}

template <std::size_t Bpp>
void UnfilterPaethSse2(std::uint8_t* row, const std::uint8_t* previous, std::size_t length) {
  PaethInto<Bpp, false>(row, Packed<Bpp>{row, previous}, length / Bpp);
}

void UnfilterRgbToBgrSse2(std::uint8_t type, const std::uint8_t* src, const std::uint8_t* previous,
                          std::uint8_t* dst, std::size_t length) {
  const Packed<3> out{dst, previous};
  const std::size_t pixels = length / 3;
  switch (type) {
    case 1:
      return SubInto<3, true>(src, out, pixels);
    case 2:
      SwapInto(src, dst, pixels);
      return AddAbove(dst, previous, length);
    case 3:
      return AverageInto<3, true>(src, out, pixels);
    case 4:
      return PaethInto<3, true>(src, out, pixels);
    default:
      return SwapInto(src, dst, pixels);
  }
}

void UnfilterRgbaToBgrSse2(std::uint8_t type, const std::uint8_t* src, const std::uint8_t* previous,
                           const std::uint8_t* previousAlpha, std::uint8_t* dst,
                           std::uint8_t* alpha, std::size_t pixels) {
  const Split out{dst, alpha, previous, previousAlpha};
  switch (type) {
    case 1:
      return SubInto<4, true>(src, out, pixels);
    case 2:
      SplitInto(src, out, pixels);
      AddAbove(dst, previous, 3 * pixels);
      return AddAbove(alpha, previousAlpha, pixels);
    case 3:
      return AverageInto<4, true>(src, out, pixels);
    case 4:
      return PaethInto<4, true>(src, out, pixels);
    default:
      return SplitInto(src, out, pixels);
  }
}

template void UnfilterSubSse2<3>(std::uint8_t*, std::size_t);
template void UnfilterSubSse2<4>(std::uint8_t*, std::size_t);
template void UnfilterAverageSse2<3>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterAverageSse2<4>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterPaethSse2<3>(std::uint8_t*, const std::uint8_t*, std::size_t);
template void UnfilterPaethSse2<4>(std::uint8_t*, const std::uint8_t*, std::size_t);

#endif
