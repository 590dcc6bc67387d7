// The text extension: the dialog, then the text format.
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/textext.h"

// Left without OK, the extension stays; the text format is chosen either way.
void TStart::EditTextExtension() {
  if (const std::optional<std::string> extension = TextExt->Ask(FTextExt)) FTextExt = *extension;
  RadioGroup1.SetItem(IndexOfFormat(TFileFormat::Text), FTextExt);
  ChooseFormat(TFileFormat::Text);
}

void TStart::N15Click(TObject* sender) {
  EditTextExtension();
  RadioGroup1Click(sender);
}
