/*
 * Reduces a picture to fit a square box, its long side becoming the box.
 */
#include "forms/thumbnail.h"

TThumbSize FitThumbnail(int box, int width, int height) {
  if (!ReducedInto(box, width, height)) return {width, height};
  // Ties come here: 200 x 200 in 50 gives 50 x 50.
  if (width >= height) {
    const float r = static_cast<float>(box) / static_cast<float>(width);
    return {box, static_cast<int>(height * static_cast<double>(r))};
  }
  const float r = static_cast<float>(box) / static_cast<float>(height);
  return {static_cast<int>(width * static_cast<double>(r)), box};
}
