#pragma once
// Undoing the five PNG row filters.
#include <cstddef>
#include <cstdint>

// Reverses the filter `type` of `row` in place. `row` and `previous` hold `length` bytes each
// (the filter byte is not part of them) and must not overlap; `previous` is the row above,
// already unfiltered, or zeros for a first row. `offset` is the bytes of one pixel, 1 to 8.
// Types 0 and above 4 leave the row as it is.
void UnfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* previous,
                 std::size_t length, std::size_t offset);

// The predictor of the Paeth filter: of a, b and c the one nearest a + b - c, ties going to a,
// then b. Written without the three distances: with lo and hi the smaller and larger of a and
// b and t = 3c - (a + b), it is hi when t <= lo, else lo when hi <= t, else c. The compiler
// turns this into selects rather than branches, which real rows cannot predict.
inline std::uint8_t PaethPredictor(int a, int b, int c) {
  const int t = 3 * c - (a + b);
  const int lo = a < b ? a : b;
  const int hi = a < b ? b : a;
  const int nearer = hi <= t ? lo : c;
  return static_cast<std::uint8_t>(t <= lo ? hi : nearer);
}
