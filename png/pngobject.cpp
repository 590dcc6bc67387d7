/*
 * Holds a PNG image as an ordered list of chunk objects, the first of which must be the header
 * owning the pixel buffer, colour table and alpha plane. Loading checks the signature, then reads
 * chunks in file order until IEND, dropping everything on any failure; saving writes the signature
 * and each chunk in list order. A bitmap becomes an image by building a fresh list (header,
 * optional palette and transparency, image data, end) and filling the header's buffers. Clearing
 * the list also resets the gamma tables to identity.
 */
#include "png/pngobject.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "png/chunkidat.h"
#include "png/chunkiend.h"
#include "png/chunkihdr.h"
#include "png/chunkorder.h"
#include "png/chunkplte.h"
#include "png/chunkregistry.h"
#include "png/chunktext.h"
#include "png/chunktrns.h"
#include "png/crc.h"
#include "png/pngerrors.h"
#include "png/pnglang.h"
#include "png/pnglimits.h"

const std::uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Returns the row's byte count and a per-pixel byte count, in 64-bit arithmetic before narrowing.
// Grey width 10 at depth 2 gives (20 + 7) / 8 = 3 row bytes; RGB width 10 at depth 16 gives 60 row
// bytes and 6 a pixel. An unknown colour type gives zeros.
TPixelInfo PixelInfoFor(std::uint32_t width, std::uint8_t bitDepth, std::uint8_t colorType) {
  const std::uint64_t w = width, d = bitDepth;
  switch (colorType) {
    case COLOR_GRAYSCALE:
      return {static_cast<std::uint32_t>((w * d + 7) / 8), d == 16 ? 2u : 1u};
    case COLOR_PALETTE:
      return {static_cast<std::uint32_t>((w * d + 7) / 8), 1};
    case COLOR_RGB:
      return {static_cast<std::uint32_t>(w * d * 3 / 8), static_cast<std::uint32_t>(d * 3 / 8)};
    case COLOR_GRAYSCALEALPHA:
      return {static_cast<std::uint32_t>(w * d * 2 / 8), static_cast<std::uint32_t>(d / 4)};
    case COLOR_RGBALPHA:
      return {static_cast<std::uint32_t>(w * d * 4 / 8), static_cast<std::uint32_t>(d / 2)};
    default:
      return {};
  }
}

TPNGObject::TPNGObject() : chunks_(this) { InitializeGamma(); }

TPNGObject::~TPNGObject() { ClearChunks(); }

void TPNGObject::InitializeGamma() {
  for (int i = 0; i < 256; ++i) GammaTable[i] = InverseTable[i] = static_cast<std::uint8_t>(i);
}

bool TPNGObject::GammaIsIdentity() const {
  for (int i = 0; i < 256; ++i)
    if (GammaTable[i] != i) return false;
  return true;
}

bool TPNGObject::InverseIsIdentity() const {
  for (int i = 0; i < 256; ++i)
    if (InverseTable[i] != i) return false;
  return true;
}

// Gamma goes back to identity with the chunks, so one image's gamma never carries into the next
// one loaded or assigned.
void TPNGObject::ClearChunks() {
  InitializeGamma();
  chunks_.Clear();
}

// Only a first chunk whose class is exactly the header class counts; an empty list gives false.
bool TPNGObject::HeaderPresent() const {
  const TChunk* first = chunks_.Item(0);
  return first && first->ClassType() == &TChunkIHDR::ClassInfo;
}

TChunkIHDR& TPNGObject::GetHeader() const {
  if (!HeaderPresent()) RaiseError<EPNGHeaderNotPresent>(EPNGHeaderNotPresentText);
  return *static_cast<TChunkIHDR*>(chunks_.Item(0));
}

int TPNGObject::GetWidth() const {
  return HeaderPresent() ? static_cast<int>(GetHeader().IHDRData.Width) : 0;
}

int TPNGObject::GetHeight() const {
  return HeaderPresent() ? static_cast<int>(GetHeader().IHDRData.Height) : 0;
}

void TPNGObject::SetWidth(int) { RaiseError<EPngError>(EPNGCannotChangeSizeText); }
void TPNGObject::SetHeight(int) { RaiseError<EPngError>(EPNGCannotChangeSizeText); }

TPixelInfo TPNGObject::GetPixelInfo() const {
  if (!HeaderPresent()) return {};
  const TIHDRData& h = GetHeader().IHDRData;
  return PixelInfoFor(h.Width, h.BitDepth, h.ColorType);
}

// Rows are stored bottom-up: with height 4, row 1 is stored row 2, at 2 * BytesPerRow. Row must be
// below Height, as nothing here checks it.
std::uint8_t* TPNGObject::GetScanline(std::uint32_t row) const {
  TChunkIHDR& h = GetHeader();
  const std::size_t stored = std::size_t{h.IHDRData.Height} - 1 - row;
  return h.ImageData.data() + stored * h.BytesPerRow;
}

std::uint8_t* TPNGObject::GetAlphaScanline(std::uint32_t row) const {
  TChunkIHDR& h = GetHeader();
  if (h.ImageAlpha.empty()) return nullptr;
  // The alpha plane runs top-down at one byte a pixel, unlike the pixel rows.
  return h.ImageAlpha.data() + std::size_t{row} * h.IHDRData.Width;
}

void TPNGObject::SetMaxIdatSize(std::uint32_t value) {
  // Values below 65535 are raised to it, so 0 gives 65535.
  maxIdatSize_ = value < 65535 ? 65535 : value;
}

void TPNGObject::AddtEXt(const std::string& keyword, const std::string& text) {
  TChunktEXt* chunk = chunks_.Add<TChunktEXt>();
  chunk->Keyword = keyword;
  chunk->Text = text;
}

void TPNGObject::AddzTXt(const std::string& keyword, const std::string& text) {
  TChunkzTXt* chunk = chunks_.Add<TChunkzTXt>();
  chunk->Keyword = keyword;
  chunk->Text = text;
}

void TPNGObject::LoadFromStream(TStream& stream) {
  // Cleared before the signature check, so even a file refused there leaves an empty object, not
  // the previous image.
  ClearChunks();
  std::uint8_t signature[8] = {};
  if (stream.Read(signature, 8) != 8 || std::memcmp(signature, kPngSignature, 8) != 0)
    RaiseError<EPNGInvalidFileHeader>(EPNGInvalidFileHeaderText);
  // A refused file leaves no half-made image behind (a header without its pixels): drawing,
  // reading or copying such an object would work on a buffer that is not there.
  try {
    LoadChunks(stream);
  } catch (...) {
    ClearChunks();
    throw;
  }
}

// The chunk loop: every chunk is read, checked and stored in file order until IEND. The caller
// drops what was read when a chunk fails.
void TPNGObject::LoadChunks(TStream& stream) {
  bool hasImageData = false;
  TChunkOrder order;
  TChunkName type{};
  do {
    // The length and the type are read whole: a file that ends inside them is cut short.
    std::uint8_t length[4] = {};
    if (stream.Read(length, 4) != 4) RaiseError<EPngUnexpectedEnd>(EPNGUnexpectedEndText);
    const std::uint32_t size = ReadBE32(length);
    type = {};
    if (stream.Read(type.data(), 4) != 4) RaiseError<EPngUnexpectedEnd>(EPNGUnexpectedEndText);
    // This test comes before the skip below, so a file whose first chunk is cHRM or IDAT is
    // refused too.
    if (chunks_.Count() == 0 && std::memcmp(type.data(), "IHDR", 4) != 0)
      RaiseError<EPNGIHDRNotFirst>(EPNGIHDRNotFirstText);
    const bool isIDAT = std::memcmp(type.data(), "IDAT", 4) == 0;
    if ((isIDAT && hasImageData) || std::memcmp(type.data(), "cHRM", 4) == 0) {
      // IDAT chunks the decoder did not need, and chromaticities, which are never used.
      stream.Seek(std::int64_t{size} + 4, TSeekOrigin::soCurrent);
      continue;
    }
    // Fault gives a message for a chunk out of place, or null; Seen records the type only after it
    // has passed this and the count limit.
    if (const char* fault = order.Fault(type)) RaiseChunkOrder(type, fault);
    // Every kept chunk is an object of its own: a file of endless tiny chunks would otherwise
    // cost memory far beyond its size.
    if (chunks_.Count() >= PngLimits::kMaxChunks) RaiseError<EPNGOutMemory>(EPNGOutMemoryText);
    order.Seen(type);
    hasImageData = hasImageData || isIDAT;
    TChunk* chunk = chunks_.Append(CreateChunk(*this, type));
    // A chunk of the base TChunk class with bit 5 of its first type byte clear (an uppercase
    // letter) is critical and refused; an ancillary one is kept. The chunk is already appended,
    // but the caller clears the list on the throw.
    if (chunk->ClassType() == &TChunk::ClassInfo && (type[0] & 0x20) == 0)
      RaiseError<EPNGUnknownCriticalChunk>(EPNGUnknownCriticalChunkText);
    // A chunk that reports it cannot go on ends the loop before IEND; the image-data check below
    // still runs.
    if (!chunk->LoadFromStream(stream, type, size)) break;
  } while (std::memcmp(type.data(), "IEND", 4) != 0);
  if (!hasImageData) RaiseError<EPNGNoImageData>(EPNGNoImageDataText);
}

void TPNGObject::SaveToStream(TStream& stream) const {
  stream.WriteBuffer(kPngSignature, 8);
  for (std::size_t i = 0; i < chunks_.Count(); ++i) chunks_.Item(i)->SaveToStream(stream);
}

void TPNGObject::AssignPNG(const TPNGObject& source) {
  InterlaceMethod = source.InterlaceMethod;
  SetMaxIdatSize(source.maxIdatSize_);
  CompressionLevel = source.CompressionLevel;
  Filters = source.Filters;
  WholeImageDataLimit = source.WholeImageDataLimit;
  ClearChunks();
  for (std::size_t i = 0; i < source.chunks_.Count(); ++i) {
    const TChunk* from = source.chunks_.Item(i);
    // Each chunk is made by its own class's factory for this object, then takes the source chunk's
    // contents.
    chunks_.Append(from->ClassType()->create(*this))->Assign(*from);
  }
}

void TPNGObject::Assign(const TGraphic& source) {
  if (const auto* png = dynamic_cast<const TPNGObject*>(&source)) {
    AssignPNG(*png);
    return;
  }
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&source)) {
    AssignHandle(*bitmap, bitmap->Transparent, bitmap->TransparentColor);
    return;
  }
  TGraphic::Assign(source);
}

void TPNGObject::AssignHandle(const TBitmap& bitmap, bool transparent, std::uint32_t colour) {
  AssignLayout(bitmap, transparent, colour);
  TChunkIHDR& header = GetHeader();
  const std::size_t height = header.IHDRData.Height;
  // The buffer is zeroed to BytesPerRow * Height, then filled bottom-up from the bitmap: at the
  // bitmap's own depth for palette images, 24 bits otherwise.
  header.ImageData.assign(header.BytesPerRow * height, 0);
  bitmap.BottomUpPixelsInto(header.HasPalette ? bitmap.BitsPerPixel() : 24,
                            header.ImageData.data());
  // Only an RGB-with-alpha layout gets an alpha plane, and SetAlphaFrom needs it to exist before
  // it runs.
  if (header.IHDRData.ColorType == COLOR_RGBALPHA) {
    header.ImageAlpha.assign(header.IHDRData.Width * height, 0);
    SetAlphaFrom(bitmap);
  }
}

void TPNGObject::AssignLayout(const TBitmap& bitmap, bool transparent, std::uint32_t colour) {
  const int bits = bitmap.BitsPerPixel();
  const bool palette = bits < 16;
  const bool alpha = bitmap.Alpha && bits == 32;
  // Checked before ClearChunks, so an empty bitmap leaves the current image untouched.
  if (bitmap.GetEmpty()) RaiseError<EPngInvalidIHDR>(EPNGInvalidIHDRText);
  ClearChunks();
  auto* header = chunks_.Append<TChunkIHDR>();
  TChunkPLTE* plte = palette ? chunks_.Append<TChunkPLTE>() : nullptr;
  // Alpha takes the place of a transparent colour, as CreateAlpha makes it do.
  TChunktRNS* trns = transparent && !alpha ? chunks_.Append<TChunktRNS>() : nullptr;
  chunks_.Append<TChunkIDAT>();
  chunks_.Append<TChunkIEND>();

  TIHDRData& h = header->IHDRData;
  h.Width = static_cast<std::uint32_t>(bitmap.GetWidth());
  h.Height = static_cast<std::uint32_t>(bitmap.GetHeight());
  // Depths below 16 become palette images at the bitmap's depth. Any other depth becomes 8-bit
  // RGB, with alpha only for 32-bit bitmaps marked Alpha.
  h.BitDepth = static_cast<std::uint8_t>(palette ? bits : 8);
  h.ColorType = palette ? COLOR_PALETTE : alpha ? COLOR_RGBALPHA : COLOR_RGB;
  header->PrepareLayout();
  if (palette) {
    // At most 256 colours are copied. The palette count is 1 << bits, so a 4-bit bitmap gets 16
    // entries whatever its colour list holds.
    const std::size_t n = std::min<std::size_t>(bitmap.Colors.size(), 256);
    std::copy(bitmap.Colors.begin(), bitmap.Colors.begin() + n, header->BitmapInfo.bmiColors);
    plte->SetCount(1u << bits);
  }
  if (trns) trns->SetTransparentColor(colour);
}

void TPNGObject::AssignTo(TGraphic& destination) const {
  if (auto* png = dynamic_cast<TPNGObject*>(&destination)) {
    png->AssignPNG(*this);
    return;
  }
  // A bitmap gets the pixel buffer at its own depth; the alpha plane is not carried over, and
  // a colour-key image marks its bitmap transparent in that colour.
  if (auto* bitmap = dynamic_cast<TBitmap*>(&destination); bitmap && HeaderPresent()) {
    *bitmap = ImageBitmap();
    if (GetTransparencyMode() == TPNGTransparencyMode::ptmBit) {
      bitmap->Transparent = true;
      bitmap->TransparentColor = GetTransparentColor();
    }
    return;
  }
  TGraphic::AssignTo(destination);
}
