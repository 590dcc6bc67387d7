/*
 * Maps each of the five formats to its extension, label, file mask and picture class, and encodes
 * pictures in it. Picture rows are looked up in kPictureRows by format number. The text format's
 * values come from the user's extension instead. JPEG and BMP are written over white through
 * Opaque, PNG through WritePng, and WebP through SaveWebP.
 */
#include "app/fileformat.h"

#include <iterator>

#include "app/richclip.h"
#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "png/smallest.h"

namespace {

struct TFormatRow {
  const char* extension;  // for the picture formats
  const char* label;
};

constexpr std::uint32_t kWhite = 0xFFFFFF;
// By the formats' numbers; the text format's row is its extension's, given by the person.
constexpr TFormatRow kPictureRows[] = {
    {"jpg", "JPG"}, {"png", "PNG"}, {"bmp", "BMP"}, {"", ""}, {"webp", "WEBP"}};

// Indexes by the enum's value, so kPictureRows must follow TFileFormat's numbering. Text's empty
// row is never meant to be read.
const TFormatRow& PictureRow(TFileFormat format) { return kPictureRows[static_cast<int>(format)]; }

}  // namespace

std::optional<TFileFormat> FormatOfIndex(int index) {
  // Bounded by kFormats' five entries, so 0 to 4 map straight onto the enum, and -1 or 5 give
  // none.
  if (index < 0 || index >= static_cast<int>(std::size(kFormats))) return std::nullopt;
  return static_cast<TFileFormat>(index);
}

int IndexOfFormat(TFileFormat format) { return static_cast<int>(format); }

TFileFormat PictureFormatOr(int index) {
  const std::optional<TFileFormat> format = FormatOfIndex(index);
  // For example, index 3 (Text) or 7 gives PNG.
  return format && IsPicture(*format) ? *format : TFileFormat::Png;
}

bool IsPicture(TFileFormat format) { return format != TFileFormat::Text; }

std::string Extension(TFileFormat format, const std::string& textExt) {
  return IsPicture(format) ? PictureRow(format).extension : textExt;
}

std::string FileMask(TFileFormat format, const std::string& textExt, bool richText) {
  const std::string mask = "*." + Extension(format, textExt);
  if (!richText || IsPicture(format)) return mask;
  return mask + "|*." + kHtmlExtension + "|*." + kRtfExtension;
}

std::string FormatLabel(TFileFormat format, const std::string& textExt) {
  return IsPicture(format) ? PictureRow(format).label : textExt;
}

std::unique_ptr<TGraphic> NewPicture(TFileFormat format) {
  switch (format) {
    case TFileFormat::Jpeg:
      return std::make_unique<TJPEGImage>();
    case TFileFormat::Png:
      return std::make_unique<TPNGObject>();
    case TFileFormat::Bmp:
      return std::make_unique<TBitmap>();
    case TFileFormat::WebP:
      return std::make_unique<TWebPImage>();
    case TFileFormat::Text:
      break;
  }
  // Text has no picture class and gets null.
  return nullptr;
}

std::shared_ptr<const TBitmap> Opaque(const std::shared_ptr<const TBitmap>& picture, int width,
                                      int height) {
  // A thumbnail size always makes a new reduced copy, even of an opaque picture.
  if (width > 0)
    return std::make_shared<const TBitmap>(OverColour(*picture, kWhite, width, height));
  // An opaque picture is shared as it is, without a copy.
  if (!picture->Alpha) return picture;
  return std::make_shared<const TBitmap>(OverColour(*picture, kWhite));
}

namespace {

// A PNG in its smallest form where the smallest writer takes the picture, else as before.
void WritePng(const TBitmap& picture, bool smallest, TStream& out) {
  // When SaveSmallestPng does not take the picture, the ordinary PNG writer is used.
  if (smallest && SaveSmallestPng(picture, out)) return;
  TPNGObject().SaveBitmap(picture, out);
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const TBitmap& picture) {
  TMemoryStream file;
  // Always the smallest form, whatever the save options say.
  WritePng(picture, true, file);
  return file.Bytes();
}

void EncodePicture(TFileFormat format, const std::shared_ptr<const TBitmap>& picture, TStream& out,
                   const TSaveOptions& options) {
  switch (format) {
    case TFileFormat::Jpeg: {
      TJPEGImage jpeg;
      // JPEG keeps no alpha, so it gets the picture over white.
      jpeg.Assign(Opaque(picture));
      jpeg.SaveToStream(out);
      return;
    }
    case TFileFormat::Png:
      WritePng(*picture, options.smallestPng, out);
      return;
    case TFileFormat::WebP:
      // The lossless flag is the inverse of lossyWebp, and the quality applies only to lossy
      // output.
      SaveWebP(*picture, !options.lossyWebp, kLossyWebpQuality, out);
      return;
    case TFileFormat::Bmp:
    case TFileFormat::Text:  // not a picture format: never asked
      Opaque(picture)->SaveToStream(out);
      return;
  }
}
