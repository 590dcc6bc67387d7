/*
 * Builds the save window, whose one control is the emblem button. A click hands the button as
 * sender to the main window's save command, and closing shows the main window. Each is skipped
 * while its hook is unset.
 */
#include "forms/saveform.h"

#include "forms/artwork.h"

TSave* Save = nullptr;

TSave::TSave() : TForm("Save") {
  SetCaption("メモトレー");
  SetBounds(631, 145, 112, 99);  // the outer size: the client area is what the frame leaves
  BorderIcons = TBorderIcons::biCloseOnly;
  SetColor(MakeColor(255, 128, 192));
  SetFont(TFont{"ＭＳ Ｐゴシック", 12, false, clWindowText});
  SaveButton.SetBounds(22, 5, 64, 64);
  SaveButton.SetColor(clBtnFace);
  SaveButton.SetArtwork(&Artwork::Emblem);
  SaveButton.AccessibleName = "保存する";
  SaveButton.OnClick = [this](TObject* sender) { SaveButtonClick(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TSave::SaveButtonClick(TObject*) {
  if (SaveClipboard) SaveClipboard(&SaveButton);
}

void TSave::FormClose(TObject*, TCloseAction&) {
  if (MainWindow) MainWindow->Show();
}
