#pragma once
// The viewer window: the chosen file of the main window's list, a picture reduced into a 600 x
// 600 area or at its real size with scrolling, or a text file in a scrollable text control.
// The main window fills it; its two buttons call back into the main window.
#include <memory>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "ui/extctrls.h"
#include "ui/form.h"
#include "ui/menus.h"
#include "ui/stdctrls.h"

class TGraph : public TForm {
 public:
  TGraph();
  TLabel FilePath{this, "Label1"};  // the full path of the shown file
  TMemo TextView{this, "Memo1"};
  TScrollBox PictureScroller{this, "ScrollBox1"};
  TImage Picture{&PictureScroller, "Image1"};
  TLabel PictureSizeCaption{this, "Label3"};
  TLabel PictureSize{this, "Label2"};  // the picture size text
  TLabel FileSizeCaption{this, "Label4"};
  TLabel FileSize{this, "Label5"};  // the file size text of the chosen file
  TButton SizeButton{this, "Button2"};
  TButton CloseButton{this, "Button1"};

  // Switches between reduced and real size and shows the picture again in the new mode.
  void SizeButtonClick(TObject* sender);
  // Tells the main window the viewer was closed, then hides the window.
  void CloseButtonClick(TObject* sender);
  // Shows the picture area (scroll box, picture, its size caption) or the text control; the
  // two share one place.
  void ShowPictureArea(bool picture);

  // Shows a picture under its path and brings the window up: reduced into the area, or at its
  // real size with the scroll box's bars. The size button is offered only for a picture larger
  // than the area. Without a picture, the area keeps the one it shows.
  void ShowPicture(const std::string& path, std::shared_ptr<const TBitmap> picture);
  // Shows a text file's lines under its path and brings the window up.
  void ShowText(const std::string& path, const std::vector<std::string>& lines);
  // The size of the shown file, in bytes.
  void ShowFileLength(long length);
  // The mode: pictures at their real size. Set, it lays out the shown picture again.
  bool RealSize() const { return realSize_; }
  void SetRealSize(bool value);
  // Told when the person switches the mode with the size button.
  TNotifyEvent OnRealSizeChange;

  // Told when the person closes the viewer with its button: the main window stops showing
  // the chosen file in it.
  TNotifyEvent OnCloseButton;

  static constexpr int kBox = 600;  // the viewer area's width and height

 private:
  void LayOutPicture();
  bool realSize_ = false;
  std::shared_ptr<const TBitmap> picture_;  // the picture shown, for a change of mode
};

// The size button's caption for a mode: it names the size a further click switches to.
const char* SizeButtonCaption(bool realSize);
// The size text of a file of `length` bytes: digits grouped by thousands, then " バイト".
std::string FileSizeText(long length);
// "800×600 ピクセル"
std::string PictureSizeText(int width, int height);

extern TGraph* Graph;
