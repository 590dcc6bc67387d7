// The fit of a picture into a thumbnail's box: the clipboard indicator, the content box and the
// viewer all show pictures reduced this way.
#include "app/start.h"
#include "forms/graph.h"

// Scales a picture into a square box of side `box` without enlarging it. The ratio is kept as
// a 32-bit float and the short side truncated, so it can come out one pixel below the exact
// value (76 x 76 in 73 gives 73 x 72). The product is taken in double precision: rounded to a
// float, 100 x 20 in 45 would give 45 x 9 instead of 45 x 8. Every call also decides whether the
// viewer offers its real-size button: the last fitted picture wins.
void TStart::FitThumbnail(int box, int width, int height, int& shownWidth, int& shownHeight) {
  const bool reduce = width > box || height > box;
  if (Graph) Graph->Button2.SetEnabled(reduce);
  if (!reduce) {
    shownWidth = width;
    shownHeight = height;
  } else if (width >= height) {
    const float r = static_cast<float>(box) / static_cast<float>(width);
    shownWidth = box;
    shownHeight = static_cast<int>(height * static_cast<double>(r));
  } else {
    const float r = static_cast<float>(box) / static_cast<float>(height);
    shownWidth = static_cast<int>(width * static_cast<double>(r));
    shownHeight = box;
  }
}
