/*
 * tEXt and zTXt chunks hold a keyword, a zero byte, then the text; zTXt stores the text as a
 * compression-method byte followed by a zlib stream. Loading splits the data at the first zero
 * byte. The zTXt load reuses the tEXt load for the keyword, then replaces Text with the inflated
 * stream, or with an empty string when the method is not 0 or the stream fails. Saving rebuilds
 * the data from Keyword and Text and writes it through SaveData.
 */
#include "png/chunktext.h"

#include <zlib.h>

#include <cstring>
#include <optional>

#include "png/pnglimits.h"
#include "png/pngobject.h"

const TChunkClassInfo TChunktEXt::ClassInfo{"TChunktEXt", &TChunk::ClassInfo,
                                            &CreateChunkOf<TChunktEXt>};
const TChunkClassInfo TChunkzTXt::ClassInfo{"TChunkzTXt", &TChunktEXt::ClassInfo,
                                            &CreateChunkOf<TChunkzTXt>};

namespace {

// Inflates one complete zlib stream. Fails on a damaged stream, one that stops early, and one
// whose output would pass the text limit, so a small chunk cannot grow without end.
std::optional<std::string> InflateText(const std::uint8_t* data, std::size_t size) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::string out;
  char piece[16384];
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(size);
  int rc = Z_OK;
  // Each pass gives inflate a fresh 16 KiB piece and keeps what it produced, and Z_OK means more
  // may follow. A stream whose input runs out before its end gets Z_BUF_ERROR and fails, and
  // passing the text limit is turned into Z_MEM_ERROR to stop the loop.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(piece);
    z.avail_out = sizeof(piece);
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(piece, sizeof(piece) - z.avail_out);
    if (out.size() > PngLimits::kMaxInflatedText) rc = Z_MEM_ERROR;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string DeflateText(const std::string& text, int level) {
  // compressBound gives the largest possible output; compress2 sets size to the actual length,
  // which the resize keeps.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size,
            reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), level);
  out.resize(size);
  return out;
}

}  // namespace

bool TChunktEXt::LoadFromStream(TStream& stream, const TChunkName& name, std::uint32_t size) {
  TChunk::LoadFromStream(stream, name, size);
  // Data of 2 bytes or fewer leaves Keyword and Text as they were. strnlen stops at size, so data
  // with no zero byte becomes all keyword and an empty text. For example, "Title\0Hi" (size 8)
  // gives a keyLength of 5 and the Text "Hi".
  if (size > 2) {
    const char* d = reinterpret_cast<const char*>(Data());
    const std::size_t keyLength = strnlen(d, size);
    Keyword.assign(d, keyLength);
    Text = keyLength < size ? std::string(d + keyLength + 1, size - keyLength - 1) : "";
  }
  return true;
}

bool TChunktEXt::SaveToStream(TStream& stream) {
  // Keyword, one zero terminator, then the text with no terminator.
  ResizeData(static_cast<std::uint32_t>(Keyword.size() + 1 + Text.size()));
  std::uint8_t* d = Data();
  std::memcpy(d, Keyword.data(), Keyword.size());
  d[Keyword.size()] = 0;
  std::memcpy(d + Keyword.size() + 1, Text.data(), Text.size());
  return SaveData(stream);
}

void TChunktEXt::Assign(const TChunk& source) {
  // A source of another chunk type is ignored; zTXt sources match too, since zTXt derives from
  // tEXt.
  if (const auto* text = dynamic_cast<const TChunktEXt*>(&source)) {
    Keyword = text->Keyword;
    Text = text->Text;
  }
}

bool TChunkzTXt::LoadFromStream(TStream& stream, const TChunkName& name, std::uint32_t size) {
  TChunktEXt::LoadFromStream(stream, name, size);
  // With the keyword "Title", the method byte is at index 6 and the stream starts at 7, running
  // for size - 7 bytes.
  const std::size_t method = Keyword.size() + 1;  // the byte after the keyword's terminator
  if (size > 3 && method < size) {
    std::optional<std::string> text;
    // Only method 0 is inflated; any other method, or a failed stream, leaves Text empty.
    if (Data()[method] == 0) text = InflateText(Data() + method + 1, size - method - 1);
    Text = text.value_or("");
  }
  return true;
}

bool TChunkzTXt::SaveToStream(TStream& stream) {
  // An empty text is stored as one space, and Text itself is changed to it.
  if (Text.empty()) Text.assign(1, ' ');
  const std::string packed = DeflateText(Text, Owner().CompressionLevel);
  ResizeData(static_cast<std::uint32_t>(Keyword.size() + 2 + packed.size()));
  std::uint8_t* d = Data();
  std::memcpy(d, Keyword.data(), Keyword.size());
  d[Keyword.size()] = 0;
  d[Keyword.size() + 1] = 0;  // compression method: deflate
  std::memcpy(d + Keyword.size() + 2, packed.data(), packed.size());
  return SaveData(stream);
}
