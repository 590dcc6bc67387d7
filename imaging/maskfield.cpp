#include "imaging/maskfield.h"

std::uint8_t MaskedChannel(std::uint32_t value, std::uint32_t mask) {
  std::uint32_t v = 0;
  int width = 0;
  for (int bit = 31; bit >= 0; --bit) {
    if (!((mask >> bit) & 1)) continue;
    v = (v << 1) | ((value >> bit) & 1);
    ++width;
  }
  if (width == 0) return 0;
  if (width >= 8) return static_cast<std::uint8_t>(v >> (width - 8));
  std::uint32_t out = 0;
  int filled = 0;
  for (; filled < 8; filled += width) out = (out << width) | v;
  return static_cast<std::uint8_t>(out >> (filled - 8));
}
