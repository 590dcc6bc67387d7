// The text extension: the dialog, then the text format.
#include "app/fileformat.h"
#include "app/start.h"
#include "forms/textext.h"

// Left without OK, the extension stays; the text format is chosen either way.
void TStart::EditTextExtension() {
  if (const std::optional<std::string> extension = TextExt->Ask(State.FTextExt))
    State.FTextExt = *extension;
  State.ChooseFormat(TFileFormat::Text);
  FormatChanged();
}

void TStart::N15Click(TObject*) { EditTextExtension(); }
