#pragma once
// The dialog in which the user types the extension of saved text files.
#include <optional>
#include <string>

#include "ui/form.h"
#include "ui/stdctrls.h"

class TTextExt : public TForm {
 public:
  TTextExt();
  // Shows the dialog modally with `current` typed in: the extension typed when it is left with
  // OK (whatever was typed, of any length, nothing checked); none when it is left another way.
  std::optional<std::string> Ask(const std::string& current);
  TLabel Prompt{this, "Label1"};
  TEdit Extension{this, "Edit1"};
  TLabel NoPeriodHint{this, "Label2"};
  TButton OkButton{this, "Button1"};
  TButton CancelButton{this, "Button2"};
  void OkButtonClick(TObject* sender);
  void CancelButtonClick(TObject* sender);
};

extern TTextExt* TextExt;
