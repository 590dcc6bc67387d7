#pragma once
// The viewer window: the chosen file of the main window's list, a picture reduced into a 600 x
// 600 area or at its real size with scrolling, or a text file in a scrollable text control.
// The main window fills it; its two buttons call back into the main window.
#include "ui/extctrls.h"
#include "ui/form.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

class TGraph : public TForm {
 public:
  TGraph();
  TLabel Label1{this, "Label1"};  // the full path of the shown file
  TMemo Memo1{this, "Memo1"};
  TScrollBox ScrollBox1{this, "ScrollBox1"};
  TImage Image1{&ScrollBox1, "Image1"};
  TLabel Label3{this, "Label3"};
  TLabel Label2{this, "Label2"};  // the picture size text
  TLabel Label4{this, "Label4"};
  TLabel Label5{this, "Label5"};  // the file size text of the chosen file
  TButton Button2{this, "Button2"};
  TButton Button1{this, "Button1"};

  // Switches between reduced and real size, and shows the chosen file again.
  void Button2Click(TObject* sender);
  // Unchecks the main window's viewer box, then hides the window.
  void Button1Click(TObject* sender);
  // Shows the picture area (scroll box, picture, its size caption) or the text control; the
  // two share one place.
  void ShowPictureArea(bool picture);

  // What the viewer uses of the main window, set by the main window when it is made: the
  // hidden menu item whose check mark holds the real-size mode, the viewer check box, and the
  // main window's command that shows the chosen picture.
  TMenuItem* RealSizeMode = nullptr;
  TCheckBox* ViewerBox = nullptr;
  TNotifyEvent ShowChosenPicture;

  static constexpr int kBox = 600;  // the viewer area's width and height
};

// The size button's caption for a mode: it names the size a further click switches to.
const char* SizeButtonCaption(bool realSize);
// "800×600 ピクセル"
std::string PictureSizeText(int width, int height);

extern TGraph* Graph;
