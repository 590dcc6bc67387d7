#pragma once
// The dialog that asks for the name of a new sub-folder of the current folder.
#include <optional>
#include <string>

#include "ui/form.h"
#include "ui/stdctrls.h"

class TFolder : public TForm {
 public:
  TFolder();
  TLabel ParentFolder{this, "Label1"};
  TLabel Prompt{this, "Label2"};
  TEdit FolderName{this, "Edit1"};
  TButton OkButton{this, "Button1"};
  TButton CancelButton{this, "Button2"};
  // Closed through OK in the current showing.
  bool Accepted = false;
  // Asks for a sub-folder's name under `parent`; none when the dialog is left without OK.
  std::optional<std::string> Ask(const std::string& parent);
  void OkButtonClick(TObject* sender);
  void CancelButtonClick(TObject* sender);
};

extern TFolder* Folder;
