#include "forms/saveform.h"

#include "forms/artwork.h"

TSave* Save = nullptr;

TSave::TSave() : TForm("Save") {
  SetCaption("メモトレー");
  SetBounds(631, 145, 112, 99);  // the outer size: the client area is what the frame leaves
  BorderIcons = TBorderIcons::biCloseOnly;
  SetColor(MakeColor(255, 128, 192));
  SetFont(TFont{"ＭＳ Ｐゴシック", 12, false, clWindowText});
  PbBtn1.SetBounds(22, 5, 64, 64);
  PbBtn1.SetColor(clBtnFace);
  PbBtn1.SetArtwork(&Artwork::Emblem);
  PbBtn1.AccessibleName = "保存する";
  PbBtn1.OnClick = [this](TObject* sender) { PbBtn1Click(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TSave::PbBtn1Click(TObject*) {
  if (SaveClipboard) SaveClipboard(&PbBtn1);
}

void TSave::FormClose(TObject*, TCloseAction&) {
  if (MainWindow) MainWindow->Show();
}
