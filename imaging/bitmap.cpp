/*
 * Holds a device-independent picture whose pixels live in Bits, laid out by Reset, which checks
 * depth and size against the picture limit before it changes any member; the constructor and both
 * setters go through it. ScanLine maps a row counted from the top to its stored place, chosen by
 * the sign of the height. RowInto gives one row at 24 bits (blue, green, red) or copies a palette
 * row at its own depth, and BottomUpPixelsInto calls it for each row in bottom-up order. Loading
 * and saving hand the bitmap to the BMP reader and writer.
 */
#include "imaging/bitmap.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "imaging/bmpfile.h"
#include "imaging/exception.h"
#include "imaging/limits.h"
#include "imaging/maskfield.h"
#include "imaging/pixelpack_sse2.h"

namespace {

bool IsPaletteDepth(int bits) { return bits == 1 || bits == 4 || bits == 8; }
bool IsKnownDepth(int bits) {
  return IsPaletteDepth(bits) || bits == 16 || bits == 24 || bits == 32;
}

std::uint8_t Field(std::uint32_t value, std::uint32_t mask) { return MaskedChannel(value, mask); }

}  // namespace

TBitmap::TBitmap(int width, int height, int bitsPerPixel) { Reset(width, height, bitsPerPixel); }

// Reset(0, 0, ...) checks the depth and empties the tables; width and height are then set
// directly, so RowBytes() follows the new width. For example, width 3 at 24 bits gives 9 bytes
// padded to 12, so a height of -2 needs exactly 24 bytes.
TBitmap TBitmap::OverBits(int width, int height, int bitsPerPixel,
                          std::vector<std::uint8_t>&& pixels) {
  TBitmap b;
  b.Reset(0, 0, bitsPerPixel);
  b.width_ = width;
  b.height_ = height;
  if (pixels.size() != std::uint64_t{b.RowBytes()} * static_cast<std::uint64_t>(b.GetHeight()))
    throw std::logic_error("the rows do not fit the bitmap");
  b.Bits = std::move(pixels);
  return b;
}

// The size is checked before anything changes: a row or a picture beyond the picture limit is
// refused with the out-of-memory error, so RowBytes() always fits and every scan line lies
// inside Bits.
void TBitmap::Reset(int width, int height, int bitsPerPixel) {
  if (width < 0) throw EInvalidGraphicOperation("Invalid bitmap width");
  // INT32_MIN has no positive int counterpart, so GetHeight() could not return its size.
  if (height == INT32_MIN) throw EInvalidGraphicOperation("Invalid bitmap height");
  if (!IsKnownDepth(bitsPerPixel)) throw EInvalidGraphicOperation("Invalid bitmap depth");
  const std::uint64_t rowBytes =
      DibRowBytes(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(bitsPerPixel));
  // The negation is done in 64 bits so that a negative height gives its row count without
  // overflow.
  const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
  CheckPictureBytes(rowBytes);
  CheckPictureBytes(rowBytes * rows);
  width_ = width;
  height_ = height;
  bits_ = bitsPerPixel;
  // A flag carried over from earlier keeps its meaning only at 32 bits per pixel.
  Alpha = Alpha && bitsPerPixel == 32;
  Colors.assign(IsPaletteDepth(bitsPerPixel) ? (1u << bitsPerPixel) : 0, TRGBQuad{0, 0, 0, 0});
  Bits.assign(std::size_t{RowBytes()} * GetHeight(), 0);
}

void TBitmap::SetWidth(int value) { Reset(value, height_, bits_); }
void TBitmap::SetHeight(int value) { Reset(width_, value, bits_); }

std::uint32_t TBitmap::RowBytes() const {
  return static_cast<std::uint32_t>(DibRowBytes(static_cast<std::uint32_t>(width_), bits_));
}

std::uint8_t* TBitmap::ScanLine(int y) {
  // For a bottom-up bitmap of height 4, top row 0 is stored row 3; for a top-down one, rows are
  // stored as counted.
  const int stored = height_ < 0 ? y : GetHeight() - 1 - y;
  return Bits.data() + std::size_t{RowBytes()} * stored;
}

const std::uint8_t* TBitmap::ScanLine(int y) const {
  return const_cast<TBitmap*>(this)->ScanLine(y);
}

std::vector<std::uint8_t> TBitmap::BottomUpPixels(int targetBits) const {
  // A 1-bit picture within the limit can be eight times over it at 24 bits.
  const std::uint64_t bytes = DibRowBytes(width_, targetBits) * GetHeight();
  CheckPictureBytes(bytes);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(bytes), 0);
  BottomUpPixelsInto(targetBits, out.data());
  return out;
}

void TBitmap::BottomUpPixelsInto(int targetBits, std::uint8_t* out) const {
  const int h = GetHeight();
  const std::uint32_t outRow = static_cast<std::uint32_t>(DibRowBytes(width_, targetBits));
  for (int y = 0; y < h; ++y) RowInto(targetBits, y, out + std::size_t{outRow} * (h - 1 - y));
}

void TBitmap::RowInto(int targetBits, int y, std::uint8_t* dst) const {
  const std::uint8_t* src = ScanLine(y);
  // Only a same-depth palette row is copied as it is, with its indices; every other conversion
  // must target 24 bits.
  if (targetBits == bits_ && IsPaletteDepth(bits_)) {
    std::memcpy(dst, src, RowBytes());
    return;
  }
  if (targetBits != 24) throw EInvalidGraphicOperation("Unsupported bitmap conversion");
  if (IsPaletteDepth(bits_)) return PaletteRowTo24(src, dst);
  if (bits_ == 24) {
    std::memcpy(dst, src, std::size_t{3} * static_cast<std::size_t>(width_));
    return;
  }
  // Any nonzero mask means the file gave its own fields, which replace the default layouts.
  const bool masked = Masks[0] | Masks[1] | Masks[2];
  if (bits_ == 32 && !masked) {
    // The usual clipboard layout: blue, green, red and an unused byte.
    int x = 0;
#if defined(IMAGING_HAVE_SSE2_PACK)
    // The SSE2 routine packs as many pixels as it handles and returns that count; the scalar loop
    // below finishes the rest.
    x = static_cast<int>(PackBgrxToBgrSse2(src, dst, static_cast<std::uint32_t>(width_)));
    dst += 3 * x, src += 4 * x;
#endif
    for (; x < width_; ++x, dst += 3, src += 4) {
      dst[0] = src[0];
      dst[1] = src[1];
      dst[2] = src[2];
    }
    return;
  }
  const std::uint32_t red = masked ? Masks[0] : bits_ == 16 ? 0x7C00 : 0xFF0000;
  const std::uint32_t green = masked ? Masks[1] : bits_ == 16 ? 0x03E0 : 0x00FF00;
  const std::uint32_t blue = masked ? Masks[2] : bits_ == 16 ? 0x001F : 0x0000FF;
  for (int x = 0; x < width_; ++x, dst += 3) {
    std::uint32_t v = 0;
    // 16-bit pixels are little-endian, low byte first.
    if (bits_ == 16) v = src[x * 2] | (src[x * 2 + 1] << 8);
    if (bits_ == 32) std::memcpy(&v, src + x * 4, 4);
    dst[0] = Field(v, blue);
    dst[1] = Field(v, green);
    dst[2] = Field(v, red);
  }
}

void TBitmap::SaveToStream(TStream& stream) const { WriteBmp(*this, stream); }

void TBitmap::LoadFromStream(TStream& stream) { ReadBmp(*this, stream); }

// Indices looked up in the colour table; an index past its end is black.
void TBitmap::PaletteRowTo24(const std::uint8_t* src, std::uint8_t* dst) const {
  // The leftmost pixel sits in a byte's high bits. At 4 bits, pixel x = 3 reads byte 1 with shift
  // (2 - 1 - 1) × 4 = 0, which is its low nibble.
  const int perByte = 8 / bits_;
  const int mask = (1 << bits_) - 1;
  for (int x = 0; x < width_; ++x, dst += 3) {
    const int shift = (perByte - 1 - x % perByte) * bits_;
    const std::size_t index = static_cast<std::size_t>((src[x / perByte] >> shift) & mask);
    const TRGBQuad c = index < Colors.size() ? Colors[index] : TRGBQuad{0, 0, 0, 0};
    dst[0] = c.rgbBlue;
    dst[1] = c.rgbGreen;
    dst[2] = c.rgbRed;
  }
}

void TBitmap::Assign(const TGraphic& source) {
  if (const auto* b = dynamic_cast<const TBitmap*>(&source)) {
    // Assigning a bitmap to itself is skipped, so its own members are never copied over
    // themselves.
    if (b != this) *this = *b;
    return;
  }
  TGraphic::Assign(source);
}
