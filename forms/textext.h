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
  TLabel Label1{this, "Label1"};
  TEdit Edit1{this, "Edit1"};
  TLabel Label2{this, "Label2"};
  TButton Button1{this, "Button1"};
  TButton Button2{this, "Button2"};
  void Button1Click(TObject* sender);
  void Button2Click(TObject* sender);
};

extern TTextExt* TextExt;
