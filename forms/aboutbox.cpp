/*
 * Builds the version window in code. A panel inset in the form's own colour holds the emblem, two
 * title labels sharing one teal font, a date label and five white project lines. Those five lines
 * are laid out from a table of label, top and text. The emblem is given as an artwork function, so
 * it can be drawn for the display's scale, and clicking it closes the window.
 */
#include "forms/aboutbox.h"

#include <memory>
#include <string>

#include "forms/artwork.h"
#include "ui/version.h"

TAboutBox* AboutBox = nullptr;

namespace {
constexpr TColor clOlive = MakeColor(128, 128, 0);
}  // namespace

TAboutBox::TAboutBox() : TForm("AboutBox") {
  SetCaption("バージョン情報");
  BorderStyle = TBorderStyle::bsSingle;
  BorderIcons = TBorderIcons::biCloseOnly;
  ClientWidth = 319;
  ClientHeight = 213;
  Position = TPosition::poScreenCenter;
  SetColor(MakeColor(247, 165, 140));
  Frame.SetBounds(8, 8, 305, 201);
  // The panel takes the form's colour, so only its bevels stand out.
  Frame.SetColor(Color());
  Frame.AccessibleName = "バージョン情報";
  Frame.SetBevelOuter(TBevelCut::bvLowered);
  Frame.BevelInner = TBevelCut::bvRaised;
  ProgramIcon.SetBounds(8, 8, 64, 64);
  ProgramIcon.SetStretch(true);
  // Passed as a function rather than a bitmap, so the image can be drawn at the display's scale.
  ProgramIcon.SetArtwork(&Artwork::Emblem);
  ProgramIcon.AccessibleName = "閉じる";
  ProgramIcon.OnClick = [this](TObject* sender) { ProgramIconClick(sender); };
  const TFont title{"ＭＳ Ｐゴシック", 16, true, clTeal};
  ProductName.SetBounds(88, 16, 200, 16);
  ProductName.SetCaption("メモトレー　/ MEMOTRAY");
  ProductName.SetFont(title);
  Version.SetBounds(80, 40, 220, 16);
  Version.SetCaption(std::string("Clipboard to File  Ver ") + kVersion);
  Version.SetFont(title);
  BuildDate.SetBounds(160, 72, 80, 12);
  BuildDate.SetCaption("2007/09/17");
  BuildDate.SetFont(TFont{"ＭＳ Ｐゴシック", 12, true, clOlive});
  // Each row binds a member label to its top and text; the loop gives all five the same left edge,
  // width, height and font.
  const struct {
    TLabel& label;
    int top;
    const char* text;
  } lines[] = {{MadeBy, 96, "作成: MEMOTRAY プロジェクト"},
               {Source, 120, "ソース: MEMOTRAY リポジトリ (main ブランチ)"},
               {BuildLine, 136, "ビルド: C++20 / mingw-w64、zlib、libjpeg-turbo"},
               {Feedback, 152, "ご意見・不具合: プロジェクトの課題一覧へ"},
               {HelpHint, 168, "ヘルプ: メニュー「ヘルプ」→「使い方」"}};
  for (const auto& l : lines) {
    l.label.SetBounds(8, l.top, 290, 13);
    l.label.SetCaption(l.text);
    l.label.SetFont(TFont{"ＭＳ Ｐゴシック", 12, true, clWhite});
  }
}

void TAboutBox::ProgramIconClick(TObject*) { Close(); }
