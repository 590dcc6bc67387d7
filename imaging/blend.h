#pragma once
// A colour value with transparency put over a background: the one rule for every place a
// picture with alpha meets a colour (saved as JPEG or BMP over white, drawn, previewed, copied
// back), so that a saved file and the same picture shown agree to the level.
#include <cstdint>

// value × alpha + back × (255 − alpha), divided by 255 and rounded to the nearest level:
// alpha 255 gives the value, alpha 0 the background, exactly.
constexpr std::uint8_t BlendOver(int value, int back, int alpha) {
  return static_cast<std::uint8_t>((value * alpha + back * (255 - alpha) + 127) / 255);
}
