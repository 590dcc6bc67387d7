#include "png/crc.h"

#include <array>
#include <cstring>

namespace {

// Table 0 is the classic one-byte table. Tables 1 to 15 let the loop below take 16 bytes a step
// ("slicing by 16"): table k gives the CRC of a byte followed by k zero bytes. The image data's
// CRC is over every compressed byte, so this is on the decoder's hot path; the 16 lookups of a
// step do not wait on each other, only on the register at the step's start.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 16>;

// Built on first use and kept for the life of the process.
const CrcTables& Tables() {
  static const CrcTables tables = [] {
    CrcTables t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n)
      for (std::size_t k = 1; k < 16; ++k) t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
    return t;
  }();
  return tables;
}

std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

}  // namespace

std::uint32_t update_crc(std::uint32_t crc, const void* buffer, std::size_t length) {
  const CrcTables& t = Tables();
  const auto* p = static_cast<const std::uint8_t*>(buffer);
  for (; length >= 16; length -= 16, p += 16) {
    const std::uint32_t w0 = LittleEndian32(p) ^ crc, w1 = LittleEndian32(p + 4);
    const std::uint32_t w2 = LittleEndian32(p + 8), w3 = LittleEndian32(p + 12);
    crc = t[15][w0 & 0xFF] ^ t[14][(w0 >> 8) & 0xFF] ^ t[13][(w0 >> 16) & 0xFF] ^ t[12][w0 >> 24] ^
          t[11][w1 & 0xFF] ^ t[10][(w1 >> 8) & 0xFF] ^ t[9][(w1 >> 16) & 0xFF] ^ t[8][w1 >> 24] ^
          t[7][w2 & 0xFF] ^ t[6][(w2 >> 8) & 0xFF] ^ t[5][(w2 >> 16) & 0xFF] ^ t[4][w2 >> 24] ^
          t[3][w3 & 0xFF] ^ t[2][(w3 >> 8) & 0xFF] ^ t[1][(w3 >> 16) & 0xFF] ^ t[0][w3 >> 24];
  }
  for (; length > 0; --length, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return crc;
}
