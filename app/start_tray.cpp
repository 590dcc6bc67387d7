// The notification-area icon and its menu, staying there when the window is closed or
// minimised, and the hotkey that saves the clipboard from any program.
#include <string>

#include "app/hotkey.h"
#include "app/start.h"
#include "ui/application.h"

// The choices of hotkey under the options menu, after なし.
void TStart::MakeHotKeyChoices() {
  for (const THotKey& hotKey : HotKeyChoices())
    hotKeyItems_.push_back(std::make_unique<TMenuItem>(
        "HotKey" + std::to_string(hotKeyItems_.size()), HotKeyText(hotKey), &N20));
}

// A click on the icon shows the hidden main window, or hides the shown one.
void TStart::TrayIcon1Click(TObject*) {
  if (State.FMainShown && Showing())
    HideMainWindow();
  else
    ShowMainWindow();
}

void TStart::TrayAutoSaveClick(TObject*) { TurnAutoSave(!State.FAutoSaveOn); }

void TStart::TrayShowClick(TObject*) { ShowMainWindow(); }

void TStart::N19Click(TObject*) { State.FStayInTray = !State.FStayInTray; }

void TStart::HotKeyChoiceClick(int number) {
  State.FHotKey = number;
  TakeHotKey();
}

// Minimised while the program stays in the notification area, the window leaves the task bar:
// the icon brings it back.
void TStart::FormMinimize(TObject*) {
  if (State.FStayInTray && TrayIcon1.Shown()) HideMainWindow();
}

void TStart::HideMainWindow() {
  Hide();
  State.FMainShown = false;
}

void TStart::ShowMainWindow() {
  Show();
  State.FMainShown = true;
}

// The keys are asked of the system only when they change. Keys another program holds are said
// once; the program goes on without them and keeps the choice for its next start.
void TStart::TakeHotKey() {
  if (State.FHotKey == hotKeyTaken_) return;
  hotKeyTaken_ = 0;
  const std::optional<THotKey> hotKey = HotKeyOfNumber(State.FHotKey);
  if (!hotKey) {
    HotKey1.Clear();
    return;
  }
  if (HotKey1.SetKey(hotKey->modifiers, hotKey->key)) {
    hotKeyTaken_ = State.FHotKey;
    hotKeyRefusalSaid_ = 0;
    return;
  }
  if (hotKeyRefusalSaid_ == State.FHotKey) return;
  hotKeyRefusalSaid_ = State.FHotKey;
  Say(HotKeyText(*hotKey) + " は他のプログラムが使用中です", "ホットキー", mbOK);
}

// The icon's tip names the program and the next file; its menu shows automatic saving's check.
void TStart::ShowTray() {
  const TMainState& s = State;
  TrayIcon1.SetHint("メモトレー MEMOTRAY\n" + NameLine());
  TrayAutoSave.SetChecked(s.FAutoSaveOn);
  N19.SetChecked(s.FStayInTray);
  N21.SetChecked(s.FHotKey == 0);
  for (std::size_t i = 0; i < hotKeyItems_.size(); ++i)
    hotKeyItems_[i]->SetChecked(s.FHotKey == NumberOfHotKey(HotKeyChoices()[i]));
}
