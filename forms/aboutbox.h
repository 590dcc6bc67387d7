#pragma once
// The version window: the emblem, the product's names, version and date, and the project's
// lines; a click on the emblem closes it.
#include "ui/extctrls.h"
#include "ui/form.h"
#include "ui/stdctrls.h"

class TAboutBox : public TForm {
 public:
  TAboutBox();
  TPanel Frame{this, "Panel1"};
  TImage ProgramIcon{&Frame, "ProgramIcon"};
  TLabel ProductName{&Frame, "ProductName"};
  TLabel Version{&Frame, "Version"};
  TLabel BuildDate{&Frame, "Label4"};
  TLabel MadeBy{&Frame, "Label1"};
  TLabel Source{&Frame, "Label2"};
  TLabel BuildLine{&Frame, "Label3"};
  TLabel Feedback{&Frame, "Label5"};
  TLabel HelpHint{&Frame, "Label6"};
  void ProgramIconClick(TObject* sender);
};

extern TAboutBox* AboutBox;
