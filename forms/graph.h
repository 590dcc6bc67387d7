#pragma once
// The viewer window. Here: the window, the size of the chosen file and the two buttons; the main
// window's thumbnail fit decides whether the real-size button is offered.
#include "ui/form.h"
#include "ui/stdctrls.h"

class TGraph : public TForm {
 public:
  TGraph();
  TLabel Label4{this, "Label4"};
  TLabel Label5{this, "Label5"};  // the file size text of the chosen file
  TButton Button2{this, "Button2"};
  TButton Button1{this, "Button1"};
};

extern TGraph* Graph;
