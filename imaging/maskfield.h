#pragma once
// The one reading of a BI_BITFIELDS channel, used wherever a masked pixel becomes a colour
// (drawing, saving, converting), so a picture looks the same everywhere.
#include <cstdint>

// The bits of `value` under `mask`, gathered in their order (a mask with gaps reads the bits it
// covers), scaled to 8 bits: wider fields keep their top 8 bits, narrower ones repeat their
// bits into the low ones (5 bits 11110 give 11110111), as the system reads 5-5-5 and 5-6-5.
std::uint8_t MaskedChannel(std::uint32_t value, std::uint32_t mask);
