#include "png/chunkidat.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <optional>
#include <system_error>
#include <vector>

#include "imaging/stream.h"
#include "png/adam7.h"
#include "png/chunkihdr.h"
#include "png/crc.h"
#include "png/imagedata.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pngobject.h"
#include "png/rowconvert.h"
#include "png/rowfilter.h"
#include "png/rowfilter_sse2.h"

const TChunkClassInfo TChunkIDAT::ClassInfo{"TChunkIDAT", &TChunk::ClassInfo,
                                            &CreateChunkOf<TChunkIDAT>};

namespace {

constexpr std::uint32_t kInputBufferSize = 65535;

// Pictures from this many bytes up get their buffers made on a second thread.
constexpr std::uint64_t kBuffersBesideBytes = 2u << 20;

// Makes the picture's zeroed buffers, for a large picture on a second thread while the image
// data is read and inflated: a fresh buffer's pages are committed as they are first written,
// and for a picture of many megabytes that costs about a fifth of the whole decode. No row is
// written before Wait(), and a failure to make them (out of memory) is raised there; when the
// reader fails first, the future, which std::async made, waits for the thread as it goes.
class TBuffersBeside {
 public:
  explicit TBuffersBeside(TChunkIHDR& header) {
    if (std::uint64_t{header.BytesPerRow} * header.IHDRData.Height >= kBuffersBesideBytes) {
      try {
        made_ = std::async(std::launch::async, [&header] { header.MakeImageBuffers(); });
        return;
      } catch (const std::system_error&) {
        // No thread to be had: made here instead.
      }
    }
    header.MakeImageBuffers();
  }
  void Wait() {
    if (made_.valid()) made_.get();
  }

 private:
  std::future<void> made_;
};

}  // namespace

// Everything the decoder needs while it reads; none of it outlives the read.
struct TChunkIDAT::DecodeState {
  TStream& stream;
  TChunkIHDR& header;
  TRowConverter convert;
  TRowConvertContext convertContext;
  std::uint32_t rowBytes = 0;  // of a full image row, without the filter byte
  std::uint32_t filterOffset = 0;
  std::vector<std::uint8_t> rows[2];  // byte 0 of each receives the row's filter type
  int current = 1;
  std::uint32_t crc = 0;         // running CRC of the current IDAT chunk, not yet inverted
  std::int64_t position = 0;     // the stream's position, followed here to spare seeks
  std::int64_t endPosition = 0;  // where the current IDAT chunk's data ends
  bool streamEnded = false;      // the zlib stream is complete; later data is only checked
  z_stream z{};
  bool zlibReady = false;
  std::vector<std::uint8_t> input;
  // The image data inflated in one piece (when it was), rows unfiltered where they lie.
  TWholeBuffer whole;
  std::size_t wholeAt = 0;
  std::uint8_t* row = nullptr;          // the row being decoded, its filter byte first
  const std::uint8_t* above = nullptr;  // the row above it, unfiltered; zeros at a pass's start

  DecodeState(TStream& s, TChunkIHDR& h) : stream(s), header(h) {}
  ~DecodeState() {
    if (zlibReady) inflateEnd(&z);
  }
  std::uint8_t* Zeros() { return rows[1 - current].data(); }
};

void TChunkIDAT::PreparePalette() {
  TChunkIHDR& header = GetHeader();
  const std::uint8_t colorType = header.IHDRData.ColorType;
  if (colorType != COLOR_GRAYSCALE && colorType != COLOR_GRAYSCALEALPHA) return;
  const std::uint32_t n = 1u << header.BitmapInfo.bmiHeader.biBitCount;
  const std::uint8_t* gamma = Owner().GammaTable;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint8_t g = gamma[i * 255 / (n - 1)];
    header.BitmapInfo.bmiColors[i] = TRGBQuad{g, g, g, 0};
  }
}

bool TChunkIDAT::LoadFromStream(TStream& stream, const TChunkName& name, std::uint32_t size) {
  TChunkIHDR& header = GetHeader();
  if (header.HasPalette) PreparePalette();

  DecodeState s(stream, header);
  const TPixelInfo info = Owner().GetPixelInfo();
  s.rowBytes = info.rowBytes;
  s.filterOffset = info.offset;
  s.convert = RowConverterFor(header.IHDRData.ColorType, header.IHDRData.BitDepth);
  s.convertContext = {Owner().GammaTable, Owner().GammaIsIdentity()};
  s.rows[0].assign(s.rowBytes + 1, 0);
  s.rows[1].assign(s.rowBytes + 1, 0);
  TBuffersBeside buffers(header);
  if (!InflateWholeImage(s, name, size)) StartStreaming(s, name, size);
  buffers.Wait();

  if (Owner().InterlaceMethod == TInterlaceMethod::imAdam7)
    DecodeInterlacedAdam7(s);
  else
    DecodeNonInterlaced(s);
  if (s.zlibReady) FinishChunk(s);
  return true;
}

// The row-by-row reader: zlib fed from the chunk's data as the rows need it.
void TChunkIDAT::StartStreaming(DecodeState& s, const TChunkName& name, std::uint32_t size) {
  s.input.resize(kInputBufferSize);
  s.crc = update_crc(0xFFFFFFFFu, name.data(), 4);
  s.position = s.stream.Position();
  s.endPosition = s.position + size;
  if (inflateInit(&s.z) != Z_OK)
    RaiseError<EPNGZLIBError>(std::string(EPNGZLIBErrorText) + ZLIBErrors(Z_MEM_ERROR));
  s.zlibReady = true;
}

// The run of IDAT chunks read whole, each one's CRC checked, and inflated in one call. False,
// with the stream back at the first chunk's data, when the image is too large for that or
// anything in the data is wrong: the row-by-row reader then reads it and says what is wrong,
// as it always has. Nothing is allocated beyond what a sound image of this size needs.
bool TChunkIDAT::InflateWholeImage(DecodeState& s, const TChunkName& name, std::uint32_t size) {
  const TIHDRData& h = s.header.IHDRData;
  const std::uint64_t filtered =
      FilteredImageBytes(h.Width, h.Height, h.BitDepth, h.ColorType,
                         Owner().InterlaceMethod == TInterlaceMethod::imAdam7);
  if (filtered == 0 || filtered > Owner().WholeImageDataLimit) return false;
  // A sound stream is at most a little longer than its data (stored blocks).
  const std::uint64_t most = filtered + filtered / 16 + 4096;
  TStream& stream = s.stream;
  const std::int64_t start = stream.Position();
  // The run cannot hold more than what is left of the stream.
  TWholeBuffer data(static_cast<std::size_t>(
      std::clamp<std::int64_t>(stream.Size() - start, 0, static_cast<std::int64_t>(most))));
  std::size_t used = 0;
  std::uint32_t length = size;
  TChunkName type = name;
  for (;;) {
    if (length > data.size - used || !ReadChunkData(stream, type, length, data.data() + used)) {
      stream.Seek(start, TSeekOrigin::soBeginning);
      return false;
    }
    used += length;
    std::uint8_t head[8] = {};
    const std::int64_t next = stream.Position();
    if (stream.Read(head, 8) != 8 || std::memcmp(head + 4, "IDAT", 4) != 0) {
      stream.Seek(next, TSeekOrigin::soBeginning);  // the chunk after the run, for the loop
      break;
    }
    length = ReadBE32(head);
    std::memcpy(type.data(), head + 4, 4);
  }
  // Deflate makes at most 1032 bytes of one: a stream too short for the image is not given a
  // buffer of the image's size (a small hostile file).
  std::optional<TWholeBuffer> inflated;
  if (filtered <= std::uint64_t{used} * 1032 + 1024)
    inflated = InflateWhole(data.data(), used, static_cast<std::size_t>(filtered));
  if (!inflated) {
    stream.Seek(start, TSeekOrigin::soBeginning);
    return false;
  }
  s.whole = std::move(*inflated);
  return true;
}

// Reads a chunk's `length` bytes of data into `data` and checks its CRC; false when the stream
// ends first or the CRC is wrong.
bool TChunkIDAT::ReadChunkData(TStream& stream, const TChunkName& type, std::uint32_t length,
                               std::uint8_t* data) {
  if (length > 0 && stream.Read(data, length) != length) return false;
  // libdeflate's CRC-32 (the chunks' own) goes several times faster than a byte table.
  const std::uint32_t crc = libdeflate_crc32(libdeflate_crc32(0, type.data(), 4), data, length);
  std::uint8_t stored[4] = {};
  return stream.Read(stored, 4) == 4 && ReadBE32(stored) == crc;
}

// The next row of `bytes` bytes and its filter byte, with the row above in s.above; null when the
// image data has run out.
std::uint8_t* TChunkIDAT::NextRow(DecodeState& s, std::uint32_t bytes) {
  if (!s.zlibReady) {
    s.row = s.whole.data() + s.wholeAt;
    s.wholeAt += bytes + 1;
    return s.row;
  }
  std::uint8_t* buffer = s.rows[s.current].data();
  if (IDATZlibRead(s, buffer, bytes + 1) == 0) return nullptr;
  s.above = s.rows[1 - s.current].data();
  s.row = buffer;
  return s.row;
}

// The decoded row becomes the row above the next one.
void TChunkIDAT::EndRow(DecodeState& s) {
  if (s.zlibReady)
    s.current = 1 - s.current;
  else
    s.above = s.row;
}

// A pass starts from a row of zeros above its first row.
void TChunkIDAT::StartPass(DecodeState& s) {
  std::fill(s.rows[1 - s.current].begin(), s.rows[1 - s.current].end(), 0);
  s.above = s.Zeros();
}

// Reads what is left of the current chunk's data into the CRC, then checks the CRC itself.
void TChunkIDAT::FinishChunk(DecodeState& s) {
  while (s.position < s.endPosition) {
    const auto want = static_cast<std::uint32_t>(
        std::min<std::int64_t>(kInputBufferSize, s.endPosition - s.position));
    const std::size_t n = s.stream.Read(s.input.data(), want);
    if (n == 0) break;
    s.crc = update_crc(s.crc, s.input.data(), n);
    s.position += static_cast<std::int64_t>(n);
  }
  std::uint8_t stored[4] = {};
  const bool complete = s.stream.Read(stored, 4) == 4;
  s.position += 4;
  if (!complete || ReadBE32(stored) != ~s.crc) RaiseError<EPngInvalidCRC>(EPngInvalidCRCText);
}

void TChunkIDAT::NextIDATChunk(DecodeState& s) {
  FinishChunk(s);
  std::uint8_t head[8] = {};
  s.position += static_cast<std::int64_t>(s.stream.Read(head, 8));
  if (std::memcmp(head + 4, "IDAT", 4) != 0)
    RaiseError<EPNGMissingMultipleIDAT>(EPNGMissingMultipleIDATText);
  s.crc = update_crc(0xFFFFFFFFu, head + 4, 4);
  s.endPosition = s.position + ReadBE32(head);
}

std::uint32_t TChunkIDAT::IDATZlibRead(DecodeState& s, std::uint8_t* buffer, std::uint32_t count) {
  s.z.next_out = buffer;
  s.z.avail_out = count;
  while (s.z.avail_out > 0) {
    if (s.z.avail_in == 0) {
      if (s.position >= s.endPosition) {
        // Also steps over empty IDAT chunks, which are valid and carry nothing.
        NextIDATChunk(s);
        continue;
      }
      const auto want = static_cast<std::uint32_t>(
          std::min<std::int64_t>(kInputBufferSize, s.endPosition - s.position));
      const std::size_t n = s.stream.Read(s.input.data(), want);
      if (n == 0) return count - s.z.avail_out;
      s.crc = update_crc(s.crc, s.input.data(), n);
      s.position += static_cast<std::int64_t>(n);
      s.z.next_in = s.input.data();
      s.z.avail_in = static_cast<uInt>(n);
    }
    if (s.streamEnded) {
      // Data after the end of the compressed stream: checked by the CRC, never inflated, so
      // the rows still missing are found missing when the image data runs out.
      s.z.avail_in = 0;
      continue;
    }
    const int rc = inflate(&s.z, Z_NO_FLUSH);
    if (rc < 0 || rc == Z_NEED_DICT)
      RaiseError<EPNGZLIBError>(std::string(EPNGZLIBErrorText) + ZLIBErrors(rc));
    if (rc == Z_STREAM_END) s.streamEnded = true;
  }
  return count;
}

void TChunkIDAT::FilterRow(DecodeState& s, std::uint32_t rowBytes) {
  UnfilterRow(s.row[0], s.row + 1, s.above + 1, rowBytes, s.filterOffset);
}

// 8-bit RGB and RGBA rows without gamma are unfiltered straight into the image rows (and the
// alpha plane), red and blue traded on the way: the row above in the image is the previous row
// in the image's own order, and the filters work on each channel alone, so the order does not
// change them. This spares the pass that would turn the unfiltered row around afterwards. The
// previous-row buffer then stays the zeros the first row needs.
bool TChunkIDAT::DecodeStraightIntoImage(DecodeState& s) {
#if defined(PNG_HAVE_SSE2_FILTERS)
  const TIHDRData& h = s.header.IHDRData;
  const bool rgba = h.ColorType == COLOR_RGBALPHA;
  if ((h.ColorType != COLOR_RGB && !rgba) || h.BitDepth != 8 || !s.convertContext.gammaIsIdentity)
    return false;
  TPNGObject& png = Owner();
  const std::uint8_t* zeros = s.Zeros() + 1;
  std::uint8_t* alpha = s.header.ImageAlpha.data();
  for (std::uint32_t y = 0; y < h.Height; ++y) {
    const std::uint8_t* row = NextRow(s, s.rowBytes);
    if (!row) break;
    const std::uint8_t* above = y > 0 ? png.GetScanline(y - 1) : zeros;
    if (!rgba) {
      UnfilterRgbToBgrSse2(row[0], row + 1, above, png.GetScanline(y), s.rowBytes);
      continue;
    }
    std::uint8_t* alphaRow = alpha + std::size_t{y} * h.Width;
    UnfilterRgbaToBgrSse2(row[0], row + 1, above, y > 0 ? alphaRow - h.Width : zeros,
                          png.GetScanline(y), alphaRow, h.Width);
  }
  return true;
#else
  (void)s;
  return false;
#endif
}

void TChunkIDAT::DecodeNonInterlaced(DecodeState& s) {
  if (DecodeStraightIntoImage(s)) return;
  TPNGObject& png = Owner();
  const std::uint32_t width = s.header.IHDRData.Width;
  const std::uint32_t height = s.header.IHDRData.Height;
  std::uint8_t* alpha = s.header.ImageAlpha.empty() ? nullptr : s.header.ImageAlpha.data();
  StartPass(s);
  for (std::uint32_t y = 0; y < height; ++y) {
    if (!NextRow(s, s.rowBytes)) return;
    FilterRow(s, s.rowBytes);
    s.convert(s.convertContext, s.row + 1, png.GetScanline(y),
              alpha ? alpha + std::size_t{y} * width : nullptr, width, 0, 1);
    EndRow(s);
  }
}

void TChunkIDAT::DecodeInterlacedAdam7(DecodeState& s) {
  TPNGObject& png = Owner();
  const TIHDRData& h = s.header.IHDRData;
  std::uint8_t* alpha = s.header.ImageAlpha.empty() ? nullptr : s.header.ImageAlpha.data();
  for (const Adam7Pass& pass : kAdam7Passes) {
    const std::uint32_t passWidth = Adam7PassWidth(pass, h.Width);
    const std::uint32_t rowBytes = PixelInfoFor(passWidth, h.BitDepth, h.ColorType).rowBytes;
    if (rowBytes == 0) continue;
    StartPass(s);
    for (std::uint32_t y = pass.startRow; y < h.Height; y += pass.rowStep) {
      if (!NextRow(s, rowBytes)) break;
      FilterRow(s, rowBytes);
      s.convert(s.convertContext, s.row + 1, png.GetScanline(y),
                alpha ? alpha + std::size_t{y} * h.Width : nullptr, passWidth, pass.startColumn,
                pass.columnStep);
      EndRow(s);
    }
  }
}
