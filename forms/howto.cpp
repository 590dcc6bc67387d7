/*
 * Builds the how-to window. It stays above the other windows and shows a small emblem, drawn for
 * the display's scale, that closes the window when clicked. Below the title, a scrollable text
 * control in the form's colour holds HelpText().
 */
#include "forms/howto.h"

#include <memory>

#include "forms/artwork.h"

THowTo* HowTo = nullptr;

THowTo::THowTo() : TForm("HowTo") {
  SetCaption("使い方");
  BorderStyle = TBorderStyle::bsSingle;
  BorderIcons = TBorderIcons::biCloseOnly;
  // Kept above the other windows, so it stays visible while the program is in use.
  FormStyle = TFormStyle::fsStayOnTop;
  ClientWidth = 422;
  ClientHeight = 300;
  Position = TPosition::poScreenCenter;
  SetColor(MakeColor(250, 207, 207));
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  ProgramIcon.SetBounds(8, 16, 32, 32);
  ProgramIcon.SetStretch(true);
  // The 64-pixel emblem is stretched into 32 by 32.
  ProgramIcon.SetArtwork(&Artwork::Emblem);
  ProgramIcon.SetHint("閉じる");
  ProgramIcon.AccessibleName = "閉じる";
  ProgramIcon.SetShowHint(true);
  ProgramIcon.OnClick = [this](TObject* sender) { ProgramIconClick(sender); };
  Title.SetBounds(48, 24, 300, 19);
  Title.SetCaption("メモトレー　MEMOTRAY の使い方");
  Title.SetFont(TFont{"ＭＳ Ｐゴシック", 19, true, clGreen});
  HelpLines.SetBounds(16, 56, 393, 233);
  HelpLines.AccessibleName = "使い方";
  HelpLines.SetColor(Color());
  HelpLines.ScrollBars = TScrollStyle::ssVertical;
  HelpLines.SetLines(HelpText());
}

void THowTo::ProgramIconClick(TObject*) { Close(); }
