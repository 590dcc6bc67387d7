// The main window's state shown in its controls. Setting a control by program raises none of its
// handlers, so showing is only writing: every control gets its value from the state each time
// (a control told its present value does nothing).
#include <algorithm>
#include <string>

#include "app/fileformat.h"
#include "app/hotkey.h"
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
  if (State.writingAtClose)
    return "保存中です（残り " + std::to_string(State.writingAtClose) + " 件）";
  if (State.waitingForRoom) return "書き込み待ちのコピーが多いため待っています";
  return State.fileName;
}

int TStart::Say(const std::string& text, const std::string& caption, TMessageButtons buttons) {
  ShowState();
  return Application().MessageBox(text, caption, buttons);
}

void TStart::ShowNaming() {
  const TMainState& s = State;
  DestinationFolder.SetCaption(s.folder);
  BaseName.SetText(s.baseName);
  NumberInNameBox.SetChecked(s.sequence);
  for (TControl* numbering :
       {static_cast<TControl*>(&NumberStyleChoice), static_cast<TControl*>(&NumberArrows),
        static_cast<TControl*>(&NumberEdit)})
    numbering->SetEnabled(s.sequence);
  NumberStyleChoice.SetItemIndex(s.numberStyle);
  NumberEdit.SetText(s.numberText);
  // The arrows' position follows the number as far as its 16 bits go.
  NumberArrows.SetPosition(std::clamp(s.number, NumberArrows.Min(), NumberArrows.Max()));
  NextFileName.SetCaption(NameLine());
  SaveButton.SetEnabled(s.saveEnabled);
  NameClock.SetEnabled(UsesClockFields(s.baseName));
}

// The format buttons name the extensions in the chosen letter case; the file list shows the
// chosen format's files.
void TStart::ShowFormats() {
  const TMainState& s = State;
  for (TFileFormat format : kFormats)
    FormatChoice.SetItem(IndexOfFormat(format),
                         AsciiCase(FormatLabel(format, s.textExt), s.upperCase));
  FormatChoice.SetItemIndex(s.format ? IndexOfFormat(*s.format) : -1);
  if (!s.listMask.empty()) FileList.SetMask(s.listMask);
  ExtensionCase.SetCaption(s.upperCase ? "小文字ファイル名" : "大文字ファイル名");
}

void TStart::ShowOptions() {
  const TMainState& s = State;
  OverwriteBox.SetChecked(s.overwrite);
  KeepSettingsBox.SetChecked(s.keepSettings);
  ViewerFollowsBox.SetChecked(s.viewerFollows);
  EmptyAfterSave.SetChecked(s.clearAfterSave);
  // "クリップボード" red while a save empties it.
  ClipboardCaption.SetFont(TFont{"ＭＳ Ｐゴシック", 13, true, s.clearAfterSave ? clRed : clGreen});
  TextsAsUtf8.SetChecked(s.utf8Text);
  SmallestPng.SetChecked(s.smallestPng);
  LossyWebp.SetChecked(s.lossyWebp);
  RichText.SetChecked(s.richText);
  StartAtSignIn.SetChecked(s.startAtSignIn);
  RealSizeView.SetChecked(s.realSize);
}

// The announcement of automatic saving: the word, and the picture format and the text
// extension of the copies it takes.
void TStart::ShowAutoSaving() {
  const TMainState& s = State;
  AutoSaveBox.SetChecked(s.autoSave);
  AutoSaveSign.SetCaption(s.autoSave ? "自動保存" : "");
  AutoFormatSign.SetCaption(FormatLabel(PictureFormatOr(s.autoPictureFormat), s.textExt));
  AutoFormatSign.SetVisible(s.autoSave && TakesPictures(s.autoTarget));
  AutoTextExtSign.SetCaption(FormatLabel(TFileFormat::Text, s.textExt));
  AutoTextExtSign.SetVisible(s.autoSave && TakesTexts(s.autoTarget));
  AutoTargetMenu.SetChecked(s.autoTargetMenu);
  AutoTargetPictures.SetChecked(s.autoTarget == TAutoTarget::Pictures);
  AutoTargetTexts.SetChecked(s.autoTarget == TAutoTarget::Texts);
  AutoTargetBoth.SetChecked(s.autoTarget == TAutoTarget::Both);
}

void TStart::ShowClipboard() {
  const TMainState& s = State;
  ClipPicture.SetVisible(s.clipKind == TClipKind::Picture);
  ClipTextIcon.SetVisible(s.clipKind == TClipKind::Text);
  ClipEmptyIcon.SetVisible(s.clipKind == TClipKind::Empty);
  if (s.clipThumbnail) {
    ClipPicture.SetBounds(ClipPicture.Left(), ClipPicture.Top(), s.clipThumbnail->GetWidth(),
                          s.clipThumbnail->GetHeight());
  }
  ClipPicture.SetPicture(s.clipThumbnail);
  SaveButton.SetColor(s.clipHolds ? clRed : clSilver);
}

void TStart::ShowContent() {
  const TMainState& s = State;
  ContentPicture.SetVisible(s.content == TContentShown::Picture);
  ContentPlaceholder.SetVisible(s.content == TContentShown::Placeholder);
  ContentText.SetVisible(s.content == TContentShown::Text);
  ContentPicture.SetBounds(ContentPicture.Left(), ContentPicture.Top(), s.contentWidth,
                           s.contentHeight);
  ContentPicture.SetPicture(s.contentPicture);
  ContentText.SetLines(s.contentLines);
  CopyBackButton.SetEnabled(s.copyEnabled);
}

// The button that shows and hides the main window, and the menu item that hides it, while the
// tool bar floats (without it, the hidden window could not come back).
void TStart::ShowWindows() {
  ShowHideButton.SetEnabled(State.toolBarFloating);
  HideWindow.SetEnabled(State.toolBarFloating && State.mainShown);
  ShowTray();
}

// The icon's tip names the program and the next file; its menu shows automatic saving's check.
void TStart::ShowTray() {
  const TMainState& s = State;
  TrayIcon.SetHint("メモトレー MEMOTRAY\n" + NameLine());
  TrayAutoSave.SetChecked(s.autoSave);
  StayInTray.SetChecked(s.stayInTray);
  NoHotKey.SetChecked(s.hotKey == 0);
  for (std::size_t i = 0; i < hotKeyItems_.size(); ++i)
    hotKeyItems_[i]->SetChecked(s.hotKey == NumberOfHotKey(HotKeyChoices()[i]));
}
