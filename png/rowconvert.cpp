/*
 * Converts one unfiltered file row into the pixel buffer row and alpha plane, using one function
 * per colour type and depth chosen by RowConverterFor. Each converter writes `count` pixels to
 * buffer columns start, start + step and onwards, so the same routine serves whole rows and
 * interlace passes. Truecolour is stored blue-green-red, through the gamma table unless it is the
 * identity. Sub-byte samples are ORed in, so the destination row must start zeroed. Byte copies
 * and the SSE2 helpers serve contiguous rows whose layout already matches.
 */
#include "png/rowconvert.h"

#include <cstring>

#include "png/chunkihdr.h"
#include "png/rowconvert_sse2.h"

namespace {

// Palette and grayscale samples of 1, 2 or 4 bits. InBits is the file's depth, OutBits the
// buffer's (2-bit samples become 4-bit indices); Scale maps a 2-bit gray to its 16-level ramp
// entry (5 x v), 1 otherwise.
template <int InBits, int OutBits, int Scale>
void ConvertBits(const TRowConvertContext&, const std::uint8_t* src, std::uint8_t* dst,
                 std::uint8_t*, std::uint32_t count, std::uint32_t start, std::uint32_t step) {
  // With the same depth, no scaling and contiguous columns, the file bytes are the buffer bytes:
  // 10 one-bit pixels copy (10 + 7) / 8 = 2 bytes.
  if (InBits == OutBits && Scale == 1 && start == 0 && step == 1) {
    std::memcpy(dst, src, (std::size_t{count} * InBits + 7) / 8);
    return;
  }
  constexpr int inMask = (1 << InBits) - 1;
  for (std::uint32_t x = 0; x < count; ++x) {
    const std::uint32_t inBit = x * InBits;
    // Reads most significant bits first; with Scale 5, a 2-bit grey of 3 becomes 15, the top of
    // the 16-level ramp.
    const int value = ((src[inBit >> 3] >> (8 - InBits - (inBit & 7))) & inMask) * Scale;
    const std::uint32_t outBit = (start + x * step) * OutBits;
    // ORing leaves the other columns of the byte untouched, which interlace passes sharing a byte
    // rely on.
    dst[outBit >> 3] |= static_cast<std::uint8_t>(value << (8 - OutBits - (outBit & 7)));
  }
}

// Samples of 8 or 16 bits (Bytes = 1 or 2, the high byte first): gray or palette index, with or
// without alpha, or truecolour stored blue-green-red through the gamma table.
template <int Channels, int Bytes, bool Gamma>
void ConvertSamples(const TRowConvertContext& ctx, const std::uint8_t* src, std::uint8_t* dst,
                    std::uint8_t* alpha, std::uint32_t count, std::uint32_t start,
                    std::uint32_t step) {
  constexpr bool colour = Channels >= 3;
  constexpr bool hasAlpha = Channels == 2 || Channels == 4;
  const std::uint8_t* g = ctx.gamma;
  for (std::uint32_t x = 0, col = start; x < count; ++x, col += step, src += Channels * Bytes) {
    if constexpr (colour) {
      std::uint8_t* p = dst + std::size_t{col} * 3;
      // With 16-bit samples only the high byte of each channel is kept; blue comes from the third
      // channel at offset 2 * Bytes.
      p[0] = Gamma ? g[src[2 * Bytes]] : src[2 * Bytes];
      p[1] = Gamma ? g[src[Bytes]] : src[Bytes];
      p[2] = Gamma ? g[src[0]] : src[0];
    } else {
      dst[col] = src[0];
    }
    // Alpha is the last channel, high byte only for 16-bit samples.
    if constexpr (hasAlpha) alpha[col] = src[(Channels - 1) * Bytes];
  }
}

template <int Channels, int Bytes>
void ConvertTruecolour(const TRowConvertContext& ctx, const std::uint8_t* src, std::uint8_t* dst,
                       std::uint8_t* alpha, std::uint32_t count, std::uint32_t start,
                       std::uint32_t step) {
#if defined(PNG_HAVE_SSE2_CONVERT)
  if constexpr (Bytes == 1) {
    // The SSE2 helpers need 8-bit samples, an identity gamma and contiguous columns. They return
    // how many pixels they finished, and the pointers advance so the scalar loop below does the
    // rest.
    if (ctx.gammaIsIdentity && start == 0 && step == 1) {
      const std::uint32_t done = Channels == 3 ? SwapRedAndBlueSse2(src, dst, count)
                                               : SplitRgbaToBgrSse2(src, dst, alpha, count);
      src += std::size_t{done} * Channels, dst += std::size_t{done} * 3, count -= done;
      if (Channels == 4) alpha += done;
    }
  }
#endif
  // Choosing the template once per call keeps the gamma test out of the per-pixel loop.
  if (ctx.gammaIsIdentity)
    ConvertSamples<Channels, Bytes, false>(ctx, src, dst, alpha, count, start, step);
  else
    ConvertSamples<Channels, Bytes, true>(ctx, src, dst, alpha, count, start, step);
}

template <int Bits>
void ConvertIndices(const TRowConvertContext& ctx, const std::uint8_t* src, std::uint8_t* dst,
                    std::uint8_t* alpha, std::uint32_t count, std::uint32_t start,
                    std::uint32_t step) {
  if constexpr (Bits == 8) {
    if (start == 0 && step == 1) {
      std::memcpy(dst, src, count);
      return;
    }
    ConvertSamples<1, 1, false>(ctx, src, dst, alpha, count, start, step);
  } else {
    ConvertBits<Bits, Bits, 1>(ctx, src, dst, alpha, count, start, step);
  }
}

}  // namespace

TRowConverter RowConverterFor(std::uint8_t colorType, std::uint8_t bitDepth) {
  // The key colorType * 100 + bitDepth cannot collide since depths are at most 16; combinations
  // not listed, such as RGB at 4 bits, return null.
  switch (colorType * 100 + bitDepth) {
    case COLOR_GRAYSCALE * 100 + 1:
    case COLOR_PALETTE * 100 + 1:
      return &ConvertIndices<1>;
    case COLOR_GRAYSCALE * 100 + 4:
    case COLOR_PALETTE * 100 + 4:
      return &ConvertIndices<4>;
    case COLOR_GRAYSCALE * 100 + 8:
    case COLOR_PALETTE * 100 + 8:
      return &ConvertIndices<8>;
    case COLOR_PALETTE * 100 + 2:
      // 2-bit palette indices widen to 4-bit buffer indices unchanged, while 2-bit greys are
      // scaled by 5 onto the 16-level ramp: 0, 5, 10, 15.
      return &ConvertBits<2, 4, 1>;
    case COLOR_GRAYSCALE * 100 + 2:
      return &ConvertBits<2, 4, 5>;
    case COLOR_GRAYSCALE * 100 + 16:
      // 16-bit grey keeps only each sample's high byte.
      return &ConvertSamples<1, 2, false>;
    case COLOR_RGB * 100 + 8:
      return &ConvertTruecolour<3, 1>;
    case COLOR_RGB * 100 + 16:
      return &ConvertTruecolour<3, 2>;
    case COLOR_GRAYSCALEALPHA * 100 + 8:
      return &ConvertSamples<2, 1, false>;
    case COLOR_GRAYSCALEALPHA * 100 + 16:
      return &ConvertSamples<2, 2, false>;
    case COLOR_RGBALPHA * 100 + 8:
      return &ConvertTruecolour<4, 1>;
    case COLOR_RGBALPHA * 100 + 16:
      return &ConvertTruecolour<4, 2>;
    default:
      return nullptr;
  }
}
