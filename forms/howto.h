#pragma once
// The help window: the program's icon, a title and the help text; it stays above the other
// windows and closes with a click on the icon.
#include <string>
#include <vector>

#include "ui/extctrls.h"
#include "ui/form.h"
#include "ui/stdctrls.h"

class THowTo : public TForm {
 public:
  THowTo();
  TImage ProgramIcon{this, "Image1"};
  TLabel Title{this, "Label1"};
  TMemo HelpLines{this, "Memo1"};
  void ProgramIconClick(TObject* sender);
};

// The help text, one entry per line.
const std::vector<std::string>& HelpText();

extern THowTo* HowTo;
