#include "forms/howto.h"

#include <memory>

#include "forms/artwork.h"

THowTo* HowTo = nullptr;

THowTo::THowTo() : TForm("HowTo") {
  SetCaption("使い方");
  BorderStyle = TBorderStyle::bsSingle;
  BorderIcons = TBorderIcons::biCloseOnly;
  FormStyle = TFormStyle::fsStayOnTop;
  ClientWidth = 422;
  ClientHeight = 300;
  Position = TPosition::poScreenCenter;
  SetColor(MakeColor(250, 207, 207));
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  Image1.SetBounds(8, 16, 32, 32);
  Image1.SetStretch(true);
  Image1.SetArtwork(&Artwork::Emblem);
  Image1.SetHint("閉じる");
  Image1.AccessibleName = "閉じる";
  Image1.SetShowHint(true);
  Image1.OnClick = [this](TObject* sender) { Image1Click(sender); };
  Label1.SetBounds(48, 24, 300, 19);
  Label1.SetCaption("メモトレー　MEMOTRAY の使い方");
  Label1.SetFont(TFont{"ＭＳ Ｐゴシック", 19, true, clGreen});
  Memo1.SetBounds(16, 56, 393, 233);
  Memo1.AccessibleName = "使い方";
  Memo1.SetColor(Color());
  Memo1.ScrollBars = TScrollStyle::ssVertical;
  Memo1.SetLines(HelpText());
}

void THowTo::Image1Click(TObject*) { Close(); }
