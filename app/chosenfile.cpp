/*
 * Reads the chosen file once: a text format's raw bytes, or a picture decoded by its format's
 * class, plus the bitmap that class gives for the clipboard, made once.
 */
#include "app/chosenfile.h"

#include "imaging/stream.h"

TChosenFile ReadChosenFile(const std::string& path, TFileFormat format) {
  TChosenFile file;
  file.path = path;
  file.format = format;
  if (format == TFileFormat::Text) {
    file.text = ReadFileBytes(path);
  } else {
    std::unique_ptr<TGraphic> picture = NewPicture(format);
    picture->LoadFromFile(path);
    file.drawn = std::make_shared<const TBitmap>(picture->ClipboardBitmap());
    file.picture = std::move(picture);
  }
  return file;
}
