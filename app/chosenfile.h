#pragma once
// The file chosen in the list, read once when it is chosen: the preview, the viewer and the
// copy back all take it from here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/fileformat.h"
#include "imaging/bitmap.h"
#include "imaging/graphic.h"

struct TChosenFile {
  std::string path;
  TFileFormat format = TFileFormat::Bmp;
  std::shared_ptr<const TGraphic> picture;  // a picture format's file, decoded
  // The picture as it is drawn (a PNG over white), as the content box, the viewer and the
  // clipboard get it: made once.
  std::shared_ptr<const TBitmap> drawn;
  std::vector<std::uint8_t> text;  // the text format's file, its bytes
};

// Reads the file as a file of `format`: a picture decoded by its class, a text's bytes. The
// codec's or the stream's error when it cannot be read.
TChosenFile ReadChosenFile(const std::string& path, TFileFormat format);
