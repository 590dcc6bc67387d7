/*
 * Decides which format a save goes in, writes the snapshot's bytes through a single atomic write,
 * and turns content into signature numbers for comparing copies.
 */
#include "app/clipsave.h"

#include <functional>
#include <string_view>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/dib.h"
#include "imaging/stream.h"

TSaveTarget TargetOfSave(TClipKind kind, std::optional<TFileFormat> chosen, bool autoSaveOn,
                         int autoPictureFormat) {
  TSaveTarget target;
  if (kind == TClipKind::Empty) {
    target.refusal = TSaveTarget::TRefusal::Empty;
  } else if (kind == TClipKind::Text) {
    // `format` stays empty when the chosen format already fits. A text switches only when
    // something other than Text was chosen.
    if (chosen != TFileFormat::Text) target.format = TFileFormat::Text;
  } else if (chosen == TFileFormat::Text) {
    if (autoSaveOn)
      target.format = PictureFormatOr(autoPictureFormat);
    else
      target.refusal = TSaveTarget::TRefusal::PictureAsText;
  }
  return target;
}

std::string WriteClip(const TClipSnapshot& clip, TFileFormat format, const std::string& path,
                      const TSaveOptions& options, const TNextFreeName* next) {
  std::string bytes;
  // Both lambdas capture by reference, and `bytes` lives in this frame until the write returns.
  std::function<void(TStream&)> write;
  if (clip.picture && IsPicture(format)) {
    write = [&](TStream& file) { EncodePicture(format, clip.picture, file, options); };
  } else {
    // A rich text's bytes are written unchanged; plain text gets a CR LF added.
    bytes = clip.asIs ? clip.text : clip.text + "\r\n";
    write = [&](TStream& file) { file.WriteBuffer(bytes.data(), bytes.size()); };
  }
  if (!next) {
    WriteFileAtomically(path, write);
    return path;
  }
  return WriteNewFileAtomically(path, write, *next);
}

std::size_t TextSignature(const std::string& text) {
  return std::hash<std::string>{}(text) ^ 0x5A5A;
}

std::size_t ContentSignature(const TClipSnapshot& clip) {
  const TBitmap* picture = clip.picture.get();
  if (!picture) return TextSignature(clip.text);
  if (picture->Alpha) {  // every byte is the picture's: colours and alpha
    const std::string_view bytes(reinterpret_cast<const char*>(picture->Bits.data()),
                                 picture->Bits.size());
    return std::hash<std::string_view>{}(bytes) ^ static_cast<std::size_t>(picture->GetWidth());
  }
  // Row by row, each at the depth that makes two offers of one picture alike: one row's copy.
  const int bits = picture->BitsPerPixel() <= 8 ? picture->BitsPerPixel() : 24;
  std::vector<std::uint8_t> row(DibRowBytes(static_cast<std::uint32_t>(picture->GetWidth()), bits));
  // Seeded with the width, so the same bytes in a different shape give a different number.
  std::size_t signature = static_cast<std::size_t>(picture->GetWidth());
  for (int y = 0; y < picture->GetHeight(); ++y) {
    picture->RowInto(bits, y, row.data());
    const std::string_view view(reinterpret_cast<const char*>(row.data()), row.size());
    // Each row's hash is folded in order, so reordered rows differ.
    signature = signature * 1000003u ^ std::hash<std::string_view>{}(view);
  }
  return signature;
}
