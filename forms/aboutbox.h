#pragma once
// The version window: the emblem, the product's names, version and date, and the project's
// lines; a click on the emblem closes it.
#include "ui/extctrls.h"
#include "ui/form.h"
#include "ui/stdctrls.h"

class TAboutBox : public TForm {
 public:
  TAboutBox();
  TPanel Panel1{this, "Panel1"};
  TImage ProgramIcon{&Panel1, "ProgramIcon"};
  TLabel ProductName{&Panel1, "ProductName"};
  TLabel Version{&Panel1, "Version"};
  TLabel Label4{&Panel1, "Label4"};
  TLabel Label1{&Panel1, "Label1"};
  TLabel Label2{&Panel1, "Label2"};
  TLabel Label3{&Panel1, "Label3"};
  TLabel Label5{&Panel1, "Label5"};
  TLabel Label6{&Panel1, "Label6"};
  void ProgramIconClick(TObject* sender);
};

extern TAboutBox* AboutBox;
