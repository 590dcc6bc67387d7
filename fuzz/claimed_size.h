#pragma once
// The picture size an input claims, read from its header before the program reads it, so that
// a search can pass over inputs that claim huge pictures (the program's limits bound them, but
// each then costs a large allocation and a full decode, a thousand times what a small picture
// costs). Only the searching build passes them over: the replay build, which runs the files of
// tests/crashers, reads every input in full. 0 when the header is too short to say.
#include <cstddef>
#include <cstdint>

#if defined(MEMOTRAY_FUZZ_SEARCH)
constexpr bool kFuzzSearching = true;
#else
constexpr bool kFuzzSearching = false;
#endif

// While searching, inputs claiming more pixels than this (512 x 512, or a row of 262144) are
// passed over. An input near the cap costs its whole decode (and the clipboard target's three
// saves) for branches a small picture reaches as well.
constexpr std::uint64_t kFuzzSearchPixels = 1u << 18;

namespace claimed {

inline std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
inline std::uint32_t Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
inline std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
inline std::uint64_t Abs32(std::uint32_t v) {
  const auto s = static_cast<std::int32_t>(v);
  return s < 0 ? std::uint64_t(-std::int64_t{s}) : std::uint64_t(s);
}

// A device-independent bitmap's header at `p`: the 12-byte core header or a larger one.
inline std::uint64_t DibPixels(const std::uint8_t* p, std::size_t size) {
  if (size < 12) return 0;
  if (Le32(p) == 12) return std::uint64_t{Le16(p + 4)} * Le16(p + 6);
  return Abs32(Le32(p + 4)) * Abs32(Le32(p + 8));
}

// The first frame header (SOF0 to SOF15, not DHT, JPG or DAC) of a JPEG file, found as
// libjpeg finds it: bytes other than 0xFF before a marker are skipped (the library warns of
// "extraneous bytes" and reads on), so are repeated 0xFF fill bytes and a stuffed 0xFF 0x00;
// RST, SOI, EOI and TEM stand alone, every other marker carries a length. Stops at the first
// scan: a frame header after it is one the library refuses.
inline std::uint64_t JpegPixels(const std::uint8_t* p, std::size_t size) {
  std::size_t at = 2;
  while (at < size) {
    while (at < size && p[at] != 0xFF) ++at;  // extraneous bytes
    while (at < size && p[at] == 0xFF) ++at;  // fill bytes
    if (at >= size) return 0;
    const std::uint8_t marker = p[at++];
    if (marker == 0x00) continue;  // a stuffed 0xFF: not a marker
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD9)) continue;
    if (marker == 0xDA || at + 2 > size) return 0;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return at + 7 <= size ? std::uint64_t(Be16(p + at + 3)) * Be16(p + at + 5) : 0;
    at += Be16(p + at);
  }
  return 0;
}

// The canvas of a WebP file, from its first chunk: VP8X (24-bit width and height less one),
// VP8L (14 bits each, less one) or VP8 (the key frame's 14-bit width and height).
inline std::uint64_t WebPPixels(const std::uint8_t* p, std::size_t size) {
  if (size < 30 || p[0] != 'R' || p[8] != 'W' || p[12] != 'V' || p[13] != 'P' || p[14] != '8')
    return 0;
  const auto le24 = [&](std::size_t at) { return Le16(p + at) | (std::uint32_t{p[at + 2]} << 16); };
  if (p[15] == 'X') return std::uint64_t(le24(24) + 1) * (le24(27) + 1);
  if (p[15] == 'L') {
    const std::uint32_t bits = Le16(p + 21) | (std::uint32_t{Le16(p + 23)} << 16);
    return std::uint64_t((bits & 0x3FFF) + 1) * (((bits >> 14) & 0x3FFF) + 1);
  }
  return std::uint64_t(Le16(p + 26) & 0x3FFF) * (Le16(p + 28) & 0x3FFF);
}

}  // namespace claimed

// True when the searching build should pass over an input claiming `pixels`.
inline bool PassOver(std::uint64_t pixels) { return kFuzzSearching && pixels > kFuzzSearchPixels; }
