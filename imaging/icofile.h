#pragma once
// The Windows icon file format: several pictures of one icon at different sizes, each a 32-bit
// device-independent bitmap with an all-opaque mask.
#include <cstdint>
#include <vector>

#include "imaging/bitmap.h"

// The bytes of an .ico file holding `pictures` (each at most 256 x 256), in the given order.
std::vector<std::uint8_t> IconFileBytes(const std::vector<TBitmap>& pictures);
