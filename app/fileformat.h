#pragma once
// The five formats the program saves in, and in one table what each one is: its extension, the
// mask of the file list, its label, the picture class that shows a file of it, and its writer.
// The format's number is its place in the format radio group and in the settings file (WebP,
// the newest, comes last, so the numbers of the others keep their meaning).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBitmap;
class TGraphic;
class TStream;

enum class TFileFormat { Jpeg = 0, Png = 1, Bmp = 2, Text = 3, WebP = 4 };
// Every format, in the order of their numbers.
inline constexpr TFileFormat kFormats[] = {TFileFormat::Jpeg, TFileFormat::Png, TFileFormat::Bmp,
                                           TFileFormat::Text, TFileFormat::WebP};

// The format of a radio group index; none for an index outside the five (no choice made).
std::optional<TFileFormat> FormatOfIndex(int index);
int IndexOfFormat(TFileFormat format);
// The picture format of an index, PNG for an index that is not a picture format's.
TFileFormat PictureFormatOr(int index);
bool IsPicture(TFileFormat format);

// The text format's extension is the user's own (`textExt`); the picture formats ignore it.
// The extension of saved files, without the dot: "jpg", "png", "bmp", "webp", or `textExt`.
std::string Extension(TFileFormat format, const std::string& textExt);
// The file list's mask: "*." and the extension; for the text format with `richText`, the rich
// forms' files as well ("*.txt|*.html|*.rtf").
std::string FileMask(TFileFormat format, const std::string& textExt, bool richText = false);
// The label of the radio button and of the automatic-saving indicator: "JPG", "PNG", "BMP",
// "WEBP", or `textExt`.
std::string FormatLabel(TFileFormat format, const std::string& textExt);

// A picture of the format's class, empty, to load a file into; none for the text format.
std::unique_ptr<TGraphic> NewPicture(TFileFormat format);
// The picture as every program shows its file: over white where it has transparency (JPEG and
// BMP keep none, and a PNG with transparency goes onto the clipboard so), else the picture
// itself. With a size, reduced to it (a thumbnail, made at its own size): no picture-sized
// copy is made to show it small.
std::shared_ptr<const TBitmap> Opaque(const std::shared_ptr<const TBitmap>& picture, int width = 0,
                                      int height = 0);
// How pictures are written. A PNG in the smallest form that keeps every pixel, or as every
// earlier version wrote it (8-bit RGB, or RGBA with alpha, Sub on every row); a WebP lossless,
// or lossy at quality 90 with its alpha kept whole.
struct TSaveOptions {
  bool smallestPng = true;
  bool lossyWebp = false;
};
inline constexpr int kLossyWebpQuality = 90;
// The picture as a PNG file in memory, in its smallest form: the form in which other programs
// take a picture with transparency from the clipboard.
std::vector<std::uint8_t> PngBytes(const TBitmap& picture);
// Writes a clipboard picture in a picture format as the file's bytes.
void EncodePicture(TFileFormat format, const std::shared_ptr<const TBitmap>& picture, TStream& out,
                   const TSaveOptions& options);
