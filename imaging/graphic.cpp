#include "imaging/graphic.h"

#include "imaging/bitmap.h"
#include "imaging/exception.h"
#include "imaging/stream.h"

void TGraphic::Assign(const TGraphic& source) { source.AssignTo(*this); }

void TGraphic::AssignTo(TGraphic& destination) const {
  throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " +
                      destination.ClassName() + ".");
}

TBitmap TGraphic::ClipboardBitmap() const {
  TBitmap bitmap;
  bitmap.Assign(*this);
  return bitmap;
}

void TGraphic::LoadFromFile(const std::string& fileName) {
  TFileStream file(fileName, TFileMode::fmOpenRead);
  LoadFromStream(file);
}

// The picture is made in memory and then replaces the file in one step, so a failure on the
// way (a refused name, a full disk) leaves an existing file as it was.
void TGraphic::SaveToFile(const std::string& fileName) const {
  TMemoryStream memory;
  SaveToStream(memory);
  WriteFileAtomically(fileName, memory.Bytes().data(), memory.Bytes().size());
}
