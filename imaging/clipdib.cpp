#include "imaging/clipdib.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "imaging/blend.h"
#include "imaging/bmpfile.h"
#include "imaging/exception.h"
#include "imaging/limits.h"
#include "imaging/maskfield.h"
#include "imaging/stream.h"

namespace {

constexpr std::size_t kInfoHeader = 40;
constexpr std::size_t kV5Header = 124;
constexpr std::uint32_t kRed = 0x00FF0000, kGreen = 0x0000FF00, kBlue = 0x000000FF;
constexpr std::uint32_t kAlphaByte = 0xFF000000;

std::uint32_t Get32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// What the header says about where things are and what the fourth byte means.
struct DibLayout {
  std::uint32_t headerSize = 0;
  std::uint32_t maskWords = 0;  // mask words between the header and the colour table
  std::uint32_t tableEntries = 0;
  int bits = 0;
  bool bitfields = false;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
  std::uint32_t alphaMask = 0;
};

// Mask words after the header: what the data's size leaves room for, when it is one of the
// forms writers use; else what the header's size implies (see the rules in the header file).
std::uint32_t MaskWordsAfter(const DibLayout& d, std::int32_t width, std::int32_t height,
                             std::size_t size) {
  if (!d.bitfields) return 0;
  const std::uint32_t natural = d.headerSize == kInfoHeader ? 3 : 0;
  if (width <= 0) return natural;
  const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
  const std::uint64_t image = DibRowBytes(static_cast<std::uint32_t>(width), d.bits) * rows;
  const std::uint64_t used = std::uint64_t{d.headerSize} + d.tableEntries * 4 + image;
  if (size < used) return natural;
  const std::uint64_t extra = size - used;
  if (extra == 12 || extra == 16) return static_cast<std::uint32_t>(extra / 4);
  if (extra == 0 && d.headerSize > kInfoHeader) return 0;
  return natural;
}

// The layout of a packed DIB; none when the data cannot even hold the header it announces.
std::optional<DibLayout> LayoutOf(const std::uint8_t* dib, std::size_t size) {
  if (size < kInfoHeader) return std::nullopt;
  DibLayout d;
  d.headerSize = Get32(dib);
  if (d.headerSize < kInfoHeader || d.headerSize > size) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Get32(dib + 4));
  const auto height = static_cast<std::int32_t>(Get32(dib + 8));
  d.bits = dib[14] | (dib[15] << 8);
  d.bitfields = Get32(dib + 16) == BI_BITFIELDS_;
  const std::uint32_t used = Get32(dib + 32);
  d.tableEntries = used ? std::min<std::uint32_t>(used, 256) : d.bits <= 8 ? 1u << d.bits : 0;
  d.maskWords = MaskWordsAfter(d, width, height, size);
  // The masks in the header, or the words after a 40-byte one: only as many as the data holds.
  const std::size_t maskAt = d.headerSize > kInfoHeader ? kInfoHeader : d.headerSize;
  const std::uint8_t* masks = dib + maskAt;
  const std::uint32_t maskCount = std::min<std::size_t>(
      d.headerSize > kInfoHeader ? std::min<std::uint32_t>((d.headerSize - 40) / 4, 4)
                                 : d.maskWords,
      (size - maskAt) / 4);
  if (d.bitfields && maskCount >= 3)
    for (int i = 0; i < 3; ++i) d.masks[i] = Get32(masks + 4 * i);
  if (maskCount >= 4) d.alphaMask = Get32(masks + 12);
  return d;
}

bool UsualLayout(const DibLayout& d) {
  return !d.bitfields || (d.masks[0] == kRed && d.masks[1] == kGreen && d.masks[2] == kBlue);
}

// The alpha mask of a 32-bit pixel, or 0 when its fourth byte means nothing known.
std::uint32_t AlphaMaskOf(const DibLayout& d) {
  const std::uint32_t colours = d.masks[0] | d.masks[1] | d.masks[2];
  if (d.alphaMask && !(d.alphaMask & colours)) return d.alphaMask;
  return UsualLayout(d) ? kAlphaByte : 0;
}

struct AlphaSeen {
  bool anyVisible = false;      // some alpha above 0
  bool anyTransparent = false;  // some alpha below 255
  bool straight = false;        // some colour above its alpha
};

// One 32-bit pixel as blue, green, red and alpha bytes.
struct Bgra {
  std::uint8_t c[4];
};

class PixelReader {
 public:
  PixelReader(const DibLayout& d, std::uint32_t alphaMask)
      : d_(d), alphaMask_(alphaMask), usual_(UsualLayout(d)) {}
  Bgra operator()(const std::uint8_t* p) const {
    if (usual_ && alphaMask_ == kAlphaByte) return {{p[0], p[1], p[2], p[3]}};
    const std::uint32_t v = Get32(p);
    if (usual_) return {{p[0], p[1], p[2], MaskedChannel(v, alphaMask_)}};
    return {{MaskedChannel(v, d_.masks[2]), MaskedChannel(v, d_.masks[1]),
             MaskedChannel(v, d_.masks[0]), MaskedChannel(v, alphaMask_)}};
  }

 private:
  const DibLayout& d_;
  std::uint32_t alphaMask_;
  bool usual_;
};

AlphaSeen Survey(const TBitmap& bitmap, const PixelReader& read) {
  AlphaSeen seen;
  for (const std::uint8_t *p = bitmap.Bits.data(), *end = p + bitmap.Bits.size(); p < end; p += 4) {
    const Bgra px = read(p);
    seen.anyVisible |= px.c[3] != 0;
    seen.anyTransparent |= px.c[3] != 255;
    seen.straight |= std::max({px.c[0], px.c[1], px.c[2]}) > px.c[3];
  }
  return seen;
}

// Every pixel rewritten in place as straight blue, green, red, alpha bytes.
void ToStraightBgra(TBitmap& bitmap, const PixelReader& read, bool premultiplied) {
  for (std::uint8_t *p = bitmap.Bits.data(), *end = p + bitmap.Bits.size(); p < end; p += 4) {
    Bgra px = read(p);
    const int a = px.c[3];
    if (premultiplied && a != 0 && a != 255)
      for (int c = 0; c < 3; ++c)
        px.c[c] = static_cast<std::uint8_t>(std::min(255, (px.c[c] * 255 + a / 2) / a));
    std::memcpy(p, px.c, 4);
  }
}

}  // namespace
bool IsPackedDib(const std::uint8_t* dib, std::size_t size) {
  return LayoutOf(dib, size).has_value();
}

TBitmap ReadPackedDib(const std::uint8_t* dib, std::size_t size) {
  const std::optional<DibLayout> d = LayoutOf(dib, size);
  if (!d) throw EInvalidGraphic(SInvalidBitmap);
  CheckPictureBytes(size);
  // A file header in front is all the BMP reader needs; it points at where the pixels start.
  const std::uint64_t offset =
      14 + std::uint64_t{d->headerSize} + d->maskWords * 4 + d->tableEntries * 4;
  std::uint8_t fileHeader[14] = {'B', 'M'};
  Put32(&fileHeader[2], static_cast<std::uint32_t>(14 + size));
  Put32(&fileHeader[10], static_cast<std::uint32_t>(offset));
  TJoinedStream stream(fileHeader, sizeof fileHeader, dib, size);
  TBitmap bitmap;
  ReadBmp(bitmap, stream);
  return bitmap;
}

TBitmap ReadAlphaDib(const std::uint8_t* dib, std::size_t size) {
  TBitmap bitmap = ReadPackedDib(dib, size);
  const DibLayout d = *LayoutOf(dib, size);
  const std::uint32_t alphaMask = AlphaMaskOf(d);
  if (bitmap.BitsPerPixel() != 32 || !alphaMask) return bitmap;
  const PixelReader read(d, alphaMask);
  const AlphaSeen seen = Survey(bitmap, read);
  if (!seen.anyVisible || !seen.anyTransparent) return bitmap;  // opaque, read as before
  ToStraightBgra(bitmap, read, !seen.straight);
  std::fill(std::begin(bitmap.Masks), std::end(bitmap.Masks), 0);
  bitmap.Alpha = true;
  return bitmap;
}

std::vector<std::uint8_t> DibV5Of(const TBitmap& picture) {
  if (picture.BitsPerPixel() != 32 || (picture.Masks[0] | picture.Masks[1] | picture.Masks[2]))
    throw EInvalidGraphicOperation("A DIBV5 is made of a 32-bit picture in the default layout");
  const int width = picture.GetWidth(), height = picture.GetHeight();
  const std::size_t rowBytes = std::size_t{4} * width;
  std::vector<std::uint8_t> dib(kV5Header + rowBytes * height, 0);
  std::uint8_t* h = dib.data();
  Put32(h, kV5Header);
  Put32(h + 4, static_cast<std::uint32_t>(width));
  Put32(h + 8, static_cast<std::uint32_t>(height));
  h[12] = 1, h[14] = 32;
  Put32(h + 16, BI_BITFIELDS_);
  Put32(h + 20, static_cast<std::uint32_t>(rowBytes * height));
  Put32(h + 40, kRed), Put32(h + 44, kGreen), Put32(h + 48, kBlue), Put32(h + 52, kAlphaByte);
  Put32(h + 56, 0x73524742);  // 'sRGB'
  Put32(h + 108, 4);          // the rendering intent of pictures
  for (int y = 0; y < height; ++y) {
    std::uint8_t* out = h + kV5Header + rowBytes * (height - 1 - y);
    std::memcpy(out, picture.ScanLine(y), rowBytes);
    if (!picture.Alpha)
      for (std::size_t x = 3; x < rowBytes; x += 4) out[x] = 255;
  }
  return dib;
}

TBitmap OverColour(const TBitmap& picture, std::uint32_t colour) {
  if (!picture.Alpha || picture.BitsPerPixel() != 32) return picture;
  return OverColour(picture, colour, picture.GetWidth(), picture.GetHeight());
}

TBitmap OverColour(const TBitmap& picture, std::uint32_t colour, int width, int height) {
  const int sourceWidth = picture.GetWidth(), sourceHeight = picture.GetHeight();
  TBitmap out(width, height, 24);
  if (!picture.Alpha || picture.BitsPerPixel() != 32) {
    std::vector<std::uint8_t> row(DibRowBytes(static_cast<std::uint32_t>(sourceWidth), 24));
    for (int y = 0; y < height; ++y) {
      picture.RowInto(24, static_cast<int>(std::int64_t{y} * sourceHeight / height), row.data());
      std::uint8_t* o = out.ScanLine(y);
      for (int x = 0; x < width; ++x, o += 3)
        std::memcpy(o, &row[3 * static_cast<std::size_t>(std::int64_t{x} * sourceWidth / width)],
                    3);
    }
    return out;
  }
  const int back[3] = {static_cast<int>((colour >> 16) & 255),
                       static_cast<int>((colour >> 8) & 255),
                       static_cast<int>(colour & 255)};  // blue, green, red
  for (int y = 0; y < height; ++y) {
    const int sy = static_cast<int>(std::int64_t{y} * sourceHeight / height);
    const std::uint8_t* in = picture.ScanLine(sy);
    std::uint8_t* o = out.ScanLine(y);
    for (int x = 0; x < width; ++x, o += 3) {
      const int sx = static_cast<int>(std::int64_t{x} * sourceWidth / width);
      const std::uint8_t* p = in + 4 * sx;
      const int a = p[3];
      for (int c = 0; c < 3; ++c) o[c] = BlendOver(p[c], back[c], a);
    }
  }
  return out;
}
