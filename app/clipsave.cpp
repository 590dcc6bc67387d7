#include "app/clipsave.h"

#include <functional>
#include <string_view>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/stream.h"

TSaveTarget TargetOfSave(TClipKind kind, std::optional<TFileFormat> chosen, bool autoSaveOn,
                         int autoPictureFormat) {
  TSaveTarget target;
  if (kind == TClipKind::Empty) {
    target.refusal = TSaveTarget::TRefusal::Empty;
  } else if (kind == TClipKind::Text) {
    if (chosen != TFileFormat::Text) target.format = TFileFormat::Text;
  } else if (chosen == TFileFormat::Text) {
    if (autoSaveOn)
      target.format = PictureFormatOr(autoPictureFormat);
    else
      target.refusal = TSaveTarget::TRefusal::PictureAsText;
  }
  return target;
}

void WriteClip(const TClipSnapshot& clip, TFileFormat format, const std::string& path) {
  if (clip.picture && IsPicture(format)) {
    TMemoryStream memory;
    EncodePicture(format, clip.picture, memory);
    WriteFileAtomically(path, memory.Bytes().data(), memory.Bytes().size());
    return;
  }
  const std::string bytes = clip.text + "\r\n";
  WriteFileAtomically(path, bytes.data(), bytes.size());
}

std::size_t ContentSignature(const TClipSnapshot& clip) {
  const TBitmap* picture = clip.picture.get();
  if (!picture) return std::hash<std::string>{}(clip.text) ^ 0x5A5A;
  if (picture->Alpha) {  // every byte is the picture's: colours and alpha
    const std::string_view bytes(reinterpret_cast<const char*>(picture->Bits.data()),
                                 picture->Bits.size());
    return std::hash<std::string_view>{}(bytes) ^ static_cast<std::size_t>(picture->GetWidth());
  }
  const int bits = picture->BitsPerPixel() <= 8 ? picture->BitsPerPixel() : 24;
  const std::vector<std::uint8_t> pixels = picture->BottomUpPixels(bits);
  const std::string_view view(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  return std::hash<std::string_view>{}(view) ^ static_cast<std::size_t>(picture->GetWidth());
}
