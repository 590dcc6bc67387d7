/*
 * Applies the encoder's four PNG row filters and counts repeated bytes, the count by which the
 * encoder chooses among filters. Each public filter calls a private loop that starts at a given
 * byte. Where the SSE2 encode loops are built, the plain loop does the first pixel, the SSE2 loop
 * does whole 16-byte blocks from there and returns where it stopped, and the plain loop finishes
 * the tail. The Plain entry points run the byte loops alone from byte 0.
 */
#include "png/rowfilter_encode.h"

#include "png/rowfilter.h"
#include "png/rowfilter_encode_sse2.h"

namespace {

// Each filter from byte `i` to the row's end; the SSE2 loops leave the last bytes to these.
void SubFrom(std::size_t i, const std::uint8_t* r, std::uint8_t* out, std::size_t n,
             std::size_t off) {
  // Bytes before `off` have no left neighbour and subtract 0; with off 3, out[2] is r[2] itself.
  // The cast wraps the difference modulo 256.
  for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(r[i] - (i >= off ? r[i - off] : 0));
}

void UpFrom(std::size_t i, const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
            std::size_t n) {
  for (; i < n; ++i) out[i] = static_cast<std::uint8_t>(r[i] - p[i]);
}

void AverageFrom(std::size_t i, const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                 std::size_t n, std::size_t off) {
  // The sum is taken in int before the shift, so a left of 200 and an above of 100 give 150, not a
  // wrapped byte.
  for (; i < n; ++i)
    out[i] = static_cast<std::uint8_t>(r[i] - (((i >= off ? r[i - off] : 0) + p[i]) >> 1));
}

void PaethFrom(std::size_t i, const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
               std::size_t n, std::size_t off) {
  for (; i < n; ++i) {
    // Left of the row both a and c are 0, so the predictor comes out as p[i].
    const int a = i >= off ? r[i - off] : 0, c = i >= off ? p[i - off] : 0;
    out[i] = static_cast<std::uint8_t>(r[i] - PaethPredictor(a, p[i], c));
  }
}

std::size_t RepeatsFrom(std::size_t k, const std::uint8_t* b, std::size_t n) {
  std::size_t count = 0;
  // k starts at 2 so that k - 2 stays in the row. For the bytes 5, 5, 7, 5 only position 3 counts
  // (5 equals b[1]), giving 1.
  for (; k < n; ++k) count += (b[k] == b[k - 1] || b[k] == b[k - 2]);
  return count;
}

// Where the SSE2 loops start: past the first pixel, whose left neighbours are outside the row.
[[maybe_unused]] bool Wide(std::size_t n, std::size_t off) { return n >= off + 16; }

}  // namespace

void FilterSubPlain(const std::uint8_t* r, std::uint8_t* out, std::size_t n, std::size_t off) {
  SubFrom(0, r, out, n, off);
}

void FilterUpPlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n) {
  UpFrom(0, r, p, out, n);
}

void FilterAveragePlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                        std::size_t n, std::size_t off) {
  AverageFrom(0, r, p, out, n, off);
}

void FilterPaethPlain(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out,
                      std::size_t n, std::size_t off) {
  PaethFrom(0, r, p, out, n, off);
}

// Rows shorter than 3 bytes give 0, since the loop never runs.
std::size_t RepeatCountPlain(const std::uint8_t* b, std::size_t n) { return RepeatsFrom(2, b, n); }

// Each filter: its first pixel and the last bytes by the plain loop, the rest 16 bytes at a
// time where the compiler targets SSE2.
void FilterSub(const std::uint8_t* r, std::uint8_t* out, std::size_t n, std::size_t off) {
  std::size_t i = 0;
#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
  // The SSE2 loop reads r + i - off, so it starts at `off` and needs at least one whole block,
  // hence n >= off + 16.
  if (Wide(n, off)) {
    // With `off` as the end, this does just the first pixel, whose left bytes count as 0.
    SubFrom(0, r, out, off, off);
    i = FilterSubSse2(r, out, n, off);
  }
#endif
  SubFrom(i, r, out, n, off);
}

void FilterUp(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n) {
  std::size_t i = 0;
#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
  // Up has no left neighbour, so the vector loop starts at byte 0 and needs no length test; below
  // 16 bytes it returns 0.
  i = FilterUpSse2(r, p, out, n);
#endif
  UpFrom(i, r, p, out, n);
}

void FilterAverage(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n,
                   std::size_t off) {
  std::size_t i = 0;
#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
  if (Wide(n, off)) {
    AverageFrom(0, r, p, out, off, off);
    i = FilterAverageSse2(r, p, out, n, off);
  }
#endif
  AverageFrom(i, r, p, out, n, off);
}

void FilterPaeth(const std::uint8_t* r, const std::uint8_t* p, std::uint8_t* out, std::size_t n,
                 std::size_t off) {
  std::size_t i = 0;
#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
  if (Wide(n, off)) {
    PaethFrom(0, r, p, out, off, off);
    i = FilterPaethSse2(r, p, out, n, off);
  }
#endif
  PaethFrom(i, r, p, out, n, off);
}

std::size_t RepeatCount(const std::uint8_t* b, std::size_t n) {
  std::size_t count = 0, k = 2;
#if defined(PNG_HAVE_SSE2_ENCODE_FILTERS)
  // k comes back as the position the SSE2 loop stopped at. For n 40 it counts positions 2 to 33,
  // and the plain loop does 34 to 39.
  if (n >= 3) count = RepeatCountSse2(b, n, k);
#endif
  return count + RepeatsFrom(k, b, n);
}
