/*
 * Builds the extension dialog and runs it. Ask puts the current extension in the edit box and
 * shows the form modally. OK sets the modal result to mrOk before closing, so Ask returns the
 * typed text; Cancel only closes, and Ask returns none.
 */
#include "forms/textext.h"

TTextExt* TextExt = nullptr;

TTextExt::TTextExt() : TForm("TextExt") {
  SetCaption("テキストファイル拡張子");
  BorderStyle = TBorderStyle::bsSizeable;
  SetBounds(569, 537, 340, 154);  // the outer size: the client area is what the frame leaves
  SetColor(12961534);
  SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, clWindowText});
  const TFont teal{"ＭＳ Ｐゴシック", 13, true, clTeal};
  Prompt.SetBounds(16, 16, 290, 13);
  Prompt.SetCaption("テキストファイルの拡張子を指定してください");
  Prompt.SetFont(teal);
  Extension.SetBounds(24, 48, 81, 21);
  Extension.SetText("Edit1");
  Extension.SetColor(clWindow);
  NoPeriodHint.SetBounds(112, 56, 180, 13);
  NoPeriodHint.SetCaption("．（ピリオド） は不要です");
  NoPeriodHint.SetFont(teal);
  OkButton.SetBounds(56, 88, 75, 25);
  OkButton.SetCaption("OK");
  CancelButton.SetBounds(208, 88, 75, 25);
  CancelButton.SetCaption("キャンセル");
  OkButton.OnClick = [this](TObject* s) { OkButtonClick(s); };
  CancelButton.OnClick = [this](TObject* s) { CancelButtonClick(s); };
}

std::optional<std::string> TTextExt::Ask(const std::string& current) {
  Extension.SetText(current);
  if (ShowModal() != mrOk) return std::nullopt;
  return Extension.Text();
}

void TTextExt::OkButtonClick(TObject*) {
  // Set before Close so that ShowModal in Ask returns mrOk.
  ModalResult = mrOk;
  Close();
}

void TTextExt::CancelButtonClick(TObject*) { Close(); }
