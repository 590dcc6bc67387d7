#pragma once
// The fit of a picture into a square box, as the clipboard indicator, the content box and the
// viewer show pictures reduced.

struct TThumbSize {
  int width = 0, height = 0;
  bool operator==(const TThumbSize&) const = default;
};

// Scales a picture into a square box of side `box` without enlarging it. The ratio is kept as
// a 32-bit float and the short side truncated, so it can come out one pixel below the exact
// value (76 x 76 in 73 gives 73 x 72). The product is taken in double precision: rounded to a
// float, 100 x 20 in 45 would give 45 x 9 instead of 45 x 8.
TThumbSize FitThumbnail(int box, int width, int height);
// Whether the picture is larger than the box on either side, so that the fit reduces it.
inline bool ReducedInto(int box, int width, int height) { return width > box || height > box; }
