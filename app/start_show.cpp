// The main window's state shown in its controls. Setting a control by program raises none of its
// handlers, so showing is only writing: every control gets its value from the state each time
// (a control told its present value does nothing).
#include <algorithm>
#include <string>

#include "app/fileformat.h"
#include "app/naming.h"
#include "app/start.h"
#include "forms/thumbnail.h"
#include "imaging/bitmap.h"
#include "ui/application.h"

void TStart::ShowState() {
  ShowNaming();
  ShowFormats();
  ShowOptions();
  ShowAutoSaving();
  ShowClipboard();
  ShowContent();
  ShowWindows();
}

// The next file's name, or while closing, how many copies are still being written.
std::string TStart::NameLine() const {
  if (State.FWritingAtClose)
    return "保存中です（残り " + std::to_string(State.FWritingAtClose) + " 件）";
  if (State.FWaitingForRoom) return "書き込み待ちのコピーが多いため待っています";
  return State.FFileName;
}

int TStart::Say(const std::string& text, const std::string& caption, TMessageButtons buttons) {
  ShowState();
  return Application().MessageBox(text, caption, buttons);
}

void TStart::ShowNaming() {
  const TMainState& s = State;
  Label3.SetCaption(s.FFolder);
  EdFname.SetText(s.FBase);
  CBSeque.SetChecked(s.FSequence);
  for (TControl* numbering : {static_cast<TControl*>(&RadioGroup2),
                              static_cast<TControl*>(&UpDown1), static_cast<TControl*>(&EdNumber)})
    numbering->SetEnabled(s.FSequence);
  RadioGroup2.SetItemIndex(s.FNumberStyle);
  EdNumber.SetText(s.FNumberText);
  // The arrows' position follows the number as far as its 16 bits go.
  UpDown1.SetPosition(std::clamp(s.FFileNumber, UpDown1.Min(), UpDown1.Max()));
  Label1.SetCaption(NameLine());
  PbSave.SetEnabled(s.FSaveEnabled);
  NameClock.SetEnabled(UsesClockFields(s.FBase));
}

// The format buttons name the extensions in the chosen letter case; the file list shows the
// chosen format's files.
void TStart::ShowFormats() {
  const TMainState& s = State;
  for (TFileFormat format : kFormats)
    RadioGroup1.SetItem(IndexOfFormat(format),
                        AsciiCase(FormatLabel(format, s.FTextExt), s.FUpperCase));
  RadioGroup1.SetItemIndex(s.FFormat ? IndexOfFormat(*s.FFormat) : -1);
  if (!s.FListMask.empty()) FileListBox1.SetMask(s.FListMask);
  ExtType.SetCaption(s.FUpperCase ? "小文字ファイル名" : "大文字ファイル名");
}

void TStart::ShowOptions() {
  const TMainState& s = State;
  CBOverWrite.SetChecked(s.FOverWrite);
  CBSave.SetChecked(s.FKeepSettings);
  CBView.SetChecked(s.FViewerFollows);
  N7.SetChecked(s.FClearAfterSave);
  // "クリップボード" red while a save empties it.
  Label8.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, s.FClearAfterSave ? clRed : clGreen});
  N16.SetChecked(s.FUtf8Text);
  N17.SetChecked(s.FSmallestPng);
  N18.SetChecked(s.FLossyWebp);
  N12.SetChecked(s.FRealSize);
}

// The announcement of automatic saving: the word, and the picture format and the text
// extension of the copies it takes.
void TStart::ShowAutoSaving() {
  const TMainState& s = State;
  CBAutoSave.SetChecked(s.FAutoSaveOn);
  Label12.SetCaption(s.FAutoSaveOn ? "自動保存" : "");
  Label7.SetCaption(FormatLabel(PictureFormatOr(s.FAutoPictureFormat), s.FTextExt));
  Label7.SetVisible(s.FAutoSaveOn && TakesPictures(s.FAutoTarget));
  Label13.SetCaption(FormatLabel(TFileFormat::Text, s.FTextExt));
  Label13.SetVisible(s.FAutoSaveOn && TakesTexts(s.FAutoTarget));
  N5.SetChecked(s.FAutoTargetMenu);
  N9.SetChecked(s.FAutoTarget == TAutoTarget::Pictures);
  N10.SetChecked(s.FAutoTarget == TAutoTarget::Texts);
  N11.SetChecked(s.FAutoTarget == TAutoTarget::Both);
}

void TStart::ShowClipboard() {
  const TMainState& s = State;
  Image2.SetVisible(s.FClipKind == TClipKind::Picture);
  Image3.SetVisible(s.FClipKind == TClipKind::Text);
  Image4.SetVisible(s.FClipKind == TClipKind::Empty);
  if (s.FClipThumbnail) {
    Image2.SetBounds(Image2.Left(), Image2.Top(), s.FClipThumbnail->GetWidth(),
                     s.FClipThumbnail->GetHeight());
  }
  Image2.SetPicture(s.FClipThumbnail);
  PbSave.SetColor(s.FClipHolds ? clRed : clSilver);
}

void TStart::ShowContent() {
  const TMainState& s = State;
  Image1.SetVisible(s.FContent == TContentShown::Picture);
  Image5.SetVisible(s.FContent == TContentShown::Placeholder);
  Memo1.SetVisible(s.FContent == TContentShown::Text);
  Image1.SetBounds(Image1.Left(), Image1.Top(), s.FContentWidth, s.FContentHeight);
  Image1.SetPicture(s.FContentPicture);
  Memo1.SetLines(s.FContentLines);
  BtnCopy.SetEnabled(s.FCopyEnabled);
}

// The button that shows and hides the main window, and the menu item that hides it, while the
// tool bar floats (without it, the hidden window could not come back).
void TStart::ShowWindows() {
  PbBtn6.SetEnabled(State.FToolBarFloating);
  N14.SetEnabled(State.FToolBarFloating && State.FMainShown);
  ShowTray();
}
