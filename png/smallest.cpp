#include "png/smallest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "imaging/bitmap.h"
#include "imaging/dib.h"
#include "imaging/stream.h"
#include "png/chunkihdr.h"
#include "png/crc.h"
#include "png/imagedata.h"
#include "png/rowencode.h"

namespace {

// The pixels of one row of the bitmap, as 0xAARRGGBB.
class TPixelRows {
 public:
  explicit TPixelRows(const TBitmap& bitmap)
      : bitmap_(bitmap),
        width_(static_cast<std::uint32_t>(bitmap.GetWidth())),
        withAlpha_(bitmap.Alpha && bitmap.BitsPerPixel() == 32),
        scratch_(DibRowBytes(width_, 24)),
        pixels_(width_) {}
  const std::uint32_t* Row(std::uint32_t y) {
    if (withAlpha_) {
      const std::uint8_t* in = bitmap_.ScanLine(static_cast<int>(y));
      for (std::uint32_t x = 0; x < width_; ++x, in += 4)
        pixels_[x] = std::uint32_t{in[3]} << 24 | std::uint32_t{in[2]} << 16 |
                     std::uint32_t{in[1]} << 8 | in[0];
    } else {
      bitmap_.RowInto(24, static_cast<int>(y), scratch_.data());
      const std::uint8_t* in = scratch_.data();
      for (std::uint32_t x = 0; x < width_; ++x, in += 3)
        pixels_[x] = 0xFF000000u | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
    }
    return pixels_.data();
  }
  std::uint32_t Width() const { return width_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  bool WithAlpha() const { return withAlpha_; }

 private:
  const TBitmap& bitmap_;
  std::uint32_t width_;
  bool withAlpha_;
  std::vector<std::uint8_t> scratch_;
  std::vector<std::uint32_t> pixels_;
};

// The colours of a picture up to 256, each with its palette index: an open-addressed table.
class TColourSet {
 public:
  static constexpr std::size_t kMost = 256;
  // The colour's index, added when new; -1 once there would be more than kMost.
  int IndexOf(std::uint32_t colour) {
    std::size_t slot = Hash(colour);
    while (used_[slot]) {
      if (keys_[slot] == colour) return indices_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
    if (colours_.size() == kMost) return -1;
    used_[slot] = true;
    keys_[slot] = colour;
    indices_[slot] = static_cast<std::uint16_t>(colours_.size());
    colours_.push_back(colour);
    return indices_[slot];
  }
  const std::vector<std::uint32_t>& Colours() const { return colours_; }
  // The palette order: `order[i]` is the place of the colour found i-th.
  void Reorder(const std::vector<std::uint16_t>& order) {
    for (std::size_t slot = 0; slot < kSlots; ++slot)
      if (used_[slot]) indices_[slot] = order[indices_[slot]];
  }

 private:
  static constexpr std::size_t kSlots = 1024;
  static std::size_t Hash(std::uint32_t c) { return (c * 2654435761u) >> 22; }
  std::array<bool, kSlots> used_{};
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::uint16_t, kSlots> indices_{};
  std::vector<std::uint32_t> colours_;
};

bool IsGrey(std::uint32_t c) {
  const std::uint32_t b = c & 0xFF;
  return ((c >> 8) & 0xFF) == b && ((c >> 16) & 0xFF) == b;
}

// The fewest bits of grey that hold every level exactly: 1 bit holds 0 and 255, 2 bits the
// multiples of 85, 4 bits those of 17.
std::uint8_t GreyDepth(const std::vector<std::uint32_t>& colours) {
  for (std::uint8_t depth : {1, 2, 4}) {
    const std::uint32_t step = 255u / ((1u << depth) - 1);
    if (std::all_of(colours.begin(), colours.end(),
                    [step](std::uint32_t c) { return (c & 0xFF) % step == 0; }))
      return depth;
  }
  return 8;
}

std::uint8_t PaletteDepth(std::size_t colours) {
  return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8;
}

// What a look at every pixel tells.
struct TPixelFacts {
  bool opaque = true, grey = true;
  bool fewColours = true;  // at most 256
};

TPixelFacts Look(TPixelRows& rows, std::uint32_t height, TColourSet& colours) {
  TPixelFacts facts;
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint32_t* row = rows.Row(y);
    std::uint32_t last = ~row[0];
    for (std::uint32_t x = 0; x < rows.Width(); ++x) {
      const std::uint32_t c = row[x];
      if (c == last) continue;  // runs of one colour are the common case of a screenshot
      last = c;
      facts.opaque = facts.opaque && c >> 24 == 0xFF;
      facts.grey = facts.grey && IsGrey(c);
      if (facts.fewColours && colours.IndexOf(c) < 0) facts.fewColours = false;
    }
    // Nothing more to learn: true colour, and the alpha known (a bitmap without it is opaque).
    if (!facts.fewColours && !facts.grey && (!facts.opaque || !rows.WithAlpha())) break;
  }
  return facts;
}

// The transparent colours first, each group in the order found.
void OrderPalette(TPngForm& form, TColourSet& colours) {
  const std::vector<std::uint32_t>& found = colours.Colours();
  std::vector<std::uint16_t> order(found.size());
  std::uint16_t next = 0;
  for (bool transparent : {true, false})
    for (std::size_t i = 0; i < found.size(); ++i)
      if ((found[i] >> 24 != 0xFF) == transparent) {
        order[i] = next++;
        form.palette.push_back(found[i]);
      }
  colours.Reorder(order);
}

TPngForm FormOf(const TPixelFacts& facts, TColourSet& colours) {
  TPngForm form;
  if (facts.fewColours) {
    const std::uint8_t paletteDepth = PaletteDepth(colours.Colours().size());
    if (facts.grey && facts.opaque && GreyDepth(colours.Colours()) <= paletteDepth) {
      form.colorType = COLOR_GRAYSCALE;
      form.bitDepth = GreyDepth(colours.Colours());
      return form;
    }
    form.colorType = COLOR_PALETTE;
    form.bitDepth = paletteDepth;
    OrderPalette(form, colours);
    return form;
  }
  form.colorType = facts.grey ? (facts.opaque ? COLOR_GRAYSCALE : COLOR_GRAYSCALEALPHA)
                              : (facts.opaque ? COLOR_RGB : COLOR_RGBALPHA);
  return form;
}

// One row of pixels in the form's samples: packed indices or grey levels, else bytes.
void EncodeRow(const TPngForm& form, TColourSet& colours, const std::uint32_t* pixels,
               std::uint32_t width, std::uint8_t* raw) {
  const std::uint8_t depth = form.bitDepth;
  if (depth < 8 || form.colorType == COLOR_PALETTE) {
    const bool palette = form.colorType == COLOR_PALETTE;
    const std::uint32_t perByte = 8u / depth;
    std::memset(raw, 0, (std::size_t{width} * depth + 7) / 8);
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint32_t value = palette ? static_cast<std::uint32_t>(colours.IndexOf(pixels[x]))
                                          : (pixels[x] & 0xFF) >> (8 - depth);
      const std::uint32_t shift = 8 - depth * (x % perByte + 1);
      raw[x / perByte] = static_cast<std::uint8_t>(raw[x / perByte] | value << shift);
    }
    return;
  }
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t c = pixels[x];
    const auto r = static_cast<std::uint8_t>(c >> 16), g = static_cast<std::uint8_t>(c >> 8),
               b = static_cast<std::uint8_t>(c), a = static_cast<std::uint8_t>(c >> 24);
    switch (form.colorType) {
      case COLOR_GRAYSCALE:
        *raw++ = b;
        break;
      case COLOR_GRAYSCALEALPHA:
        *raw++ = b;
        *raw++ = a;
        break;
      case COLOR_RGB:
        *raw++ = r;
        *raw++ = g;
        *raw++ = b;
        break;
      default:
        *raw++ = r;
        *raw++ = g;
        *raw++ = b;
        *raw++ = a;
        break;
    }
  }
}

void WriteChunk(TStream& stream, const char* type, const std::uint8_t* data, std::size_t size) {
  std::uint8_t head[8];
  WriteBE32(head, static_cast<std::uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  stream.WriteBuffer(head, 8);
  if (size > 0) stream.WriteBuffer(data, size);
  std::uint8_t crc[4];
  WriteBE32(crc, ~update_crc(update_crc(0xFFFFFFFFu, type, 4), data, size));
  stream.WriteBuffer(crc, 4);
}

void WriteHeader(TStream& stream, const TPngForm& form, std::uint32_t width, std::uint32_t height) {
  stream.WriteBuffer(kPngSignature, 8);
  std::uint8_t ihdr[13] = {};
  WriteBE32(ihdr, width);
  WriteBE32(ihdr + 4, height);
  ihdr[8] = form.bitDepth;
  ihdr[9] = form.colorType;
  WriteChunk(stream, "IHDR", ihdr, sizeof ihdr);
  if (form.colorType != COLOR_PALETTE) return;
  std::vector<std::uint8_t> plte, trns;
  for (std::uint32_t c : form.palette) {
    plte.insert(plte.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c)});
    if (c >> 24 != 0xFF) trns.push_back(static_cast<std::uint8_t>(c >> 24));
  }
  WriteChunk(stream, "PLTE", plte.data(), plte.size());
  if (!trns.empty()) WriteChunk(stream, "tRNS", trns.data(), trns.size());
}

// The raw rows of the picture in its form, made as they are asked for (in order, or again for
// a row before: the filters read the row above).
class TRawRows {
 public:
  TRawRows(const TPngForm& form, TColourSet& colours, TPixelRows& pixels, std::uint32_t height)
      : form_(form),
        colours_(colours),
        pixels_(pixels),
        info_(PixelInfoFor(pixels.Width(), form.bitDepth, form.colorType)),
        height_(height),
        row_(info_.rowBytes) {
    if (form.colorType == COLOR_RGB || form.colorType == COLOR_RGBALPHA) {
      // True colour goes the usual writer's way: the bitmap's row as blue, green, red turned
      // around by its SSE2 loops, the alpha beside it.
      trueColour_ = RowEncoderFor(form.colorType, 8, true);
      bgr_.resize(DibRowBytes(pixels.Width(), 24));
      if (form.colorType == COLOR_RGBALPHA) alpha_.resize(pixels.Width());
    }
  }
  const std::uint8_t* Row(std::uint32_t y) {
    if (!trueColour_) {
      EncodeRow(form_, colours_, pixels_.Row(y), pixels_.Width(), row_.data());
      return row_.data();
    }
    const TBitmap& bitmap = pixels_.Bitmap();
    bitmap.RowInto(24, static_cast<int>(y), bgr_.data());
    if (!alpha_.empty()) {
      const std::uint8_t* in = bitmap.ScanLine(static_cast<int>(y));
      for (std::size_t x = 0; x < alpha_.size(); ++x) alpha_[x] = in[4 * x + 3];
    }
    trueColour_(Identity(), bgr_.data(), alpha_.empty() ? nullptr : alpha_.data(), row_.data(),
                pixels_.Width(), 0, 1);
    return row_.data();
  }
  const TPixelInfo& Info() const { return info_; }
  std::uint32_t Height() const { return height_; }

 private:
  static const std::uint8_t* Identity() {
    static const auto table = [] {
      std::array<std::uint8_t, 256> t{};
      for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
      return t;
    }();
    return table.data();
  }
  const TPngForm& form_;
  TColourSet& colours_;
  TPixelRows& pixels_;
  TPixelInfo info_;
  std::uint32_t height_;
  std::vector<std::uint8_t> row_, bgr_, alpha_;
  TRowEncoder trueColour_ = nullptr;
};

// Rows filtered with the set, each behind its filter byte, into `out`: `row(i)` gives the raw
// rows in order, `previous` the raw row above the first (null: the top of the picture).
template <typename RowOf>
std::uint8_t* FilterRows(const TPixelInfo& info, std::uint32_t count, const std::uint8_t* previous,
                         RowOf row, TFilters filters, std::uint8_t* out) {
  TFilterRows buffers(info.rowBytes, filters);
  if (previous) std::memcpy(buffers.previous.data(), previous, info.rowBytes);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t type =
        FilterToEncode(filters, row(i), buffers.filter, info.rowBytes, info.offset);
    *out++ = type;
    std::memcpy(out, buffers.filter.filtered[type], info.rowBytes);
    out += info.rowBytes;
  }
  return out;
}

// The filter sets tried: Sub alone (what the usual writer does), none (screens of flat colour
// and text often go best unfiltered), Up alone, and a filter chosen per row (gradients, photos).
// Palette indices and packed levels mostly go best unfiltered, and otherwise with Sub (indices
// that run as a gradient): only those two are tried for them.
constexpr TFilters kTrueColourCandidates[] = {FilterBit(pfSub), FilterBit(pfNone), FilterBit(pfUp),
                                              FilterBit(pfNone) | FilterBit(pfSub) |
                                                  FilterBit(pfUp) | FilterBit(pfAverage) |
                                                  FilterBit(pfPaeth)};
constexpr TFilters kPackedCandidates[] = {FilterBit(pfNone), FilterBit(pfSub)};

// The whole image filtered with the set and deflated at `level`.
TWholeBuffer Deflated(TRawRows& raw, TFilters filters, int level) {
  TWholeBuffer image(std::size_t{raw.Height()} * (raw.Info().rowBytes + 1));
  FilterRows(
      raw.Info(), raw.Height(), nullptr, [&](std::uint32_t y) { return raw.Row(y); }, filters,
      image.data());
  return DeflateWhole(image.data(), image.size, level);
}

// The image data. Every candidate set is tried on the whole picture at the usual writer's level,
// and the best is deflated again at the final level; should that come out larger, the best
// trial is written (so the file is never larger than the usual one, Sub at the usual level
// being among the trials). A small picture's best trial is kept for that; a larger one's is
// made again, so that no more than one compressed image is held at a time.
TWholeBuffer ImageData(TRawRows& raw, const TPngForm& form) {
  const bool packed = form.colorType == COLOR_PALETTE || form.bitDepth < 8;
  const std::span<const TFilters> candidates =
      packed ? std::span<const TFilters>(kPackedCandidates) : kTrueColourCandidates;
  const bool small = std::size_t{raw.Height()} * raw.Info().rowBytes < kSmallImageData;
  std::optional<TWholeBuffer> best;  // a small picture's best trial
  TFilters chosen = candidates.front();
  std::size_t least = SIZE_MAX;
  for (TFilters filters : candidates) {
    TWholeBuffer data = Deflated(raw, filters, kUsualLevel);
    if (data.size >= least) continue;
    least = data.size, chosen = filters;
    if (small) best = std::move(data);
  }
  TWholeBuffer final = Deflated(raw, chosen, kFinalLevel);
  if (final.size <= least) return final;
  if (small) return std::move(*best);
  final = TWholeBuffer();  // one compressed image at a time
  return Deflated(raw, chosen, kUsualLevel);
}

}  // namespace

TPngForm SmallestForm(const TBitmap& bitmap) {
  TPixelRows rows(bitmap);
  TColourSet colours;
  const TPixelFacts facts = Look(rows, static_cast<std::uint32_t>(bitmap.GetHeight()), colours);
  return FormOf(facts, colours);
}

bool SaveSmallestPng(const TBitmap& bitmap, TStream& stream) {
  if (bitmap.Transparent || bitmap.GetEmpty()) return false;
  const auto width = static_cast<std::uint32_t>(bitmap.GetWidth());
  const auto height = static_cast<std::uint32_t>(bitmap.GetHeight());
  TPixelRows rows(bitmap);
  TColourSet colours;
  const TPngForm form = FormOf(Look(rows, height, colours), colours);
  const std::uint64_t filtered =
      FilteredImageBytes(width, height, form.bitDepth, form.colorType, false);
  if (filtered == 0 || filtered > kWholeImageDataLimit) return false;

  TRawRows raw(form, colours, rows, height);
  const TWholeBuffer compressed = ImageData(raw, form);
  WriteHeader(stream, form, width, height);
  constexpr std::size_t kChunk = 65535;
  for (std::size_t at = 0; at < compressed.size; at += kChunk)
    WriteChunk(stream, "IDAT", compressed.data() + at, std::min(kChunk, compressed.size - at));
  WriteChunk(stream, "IEND", nullptr, 0);
  return true;
}
