// The hotkey that saves the clipboard from any program: its choices under the options menu, and
// the keys taken from the system.
#include <string>

#include "app/hotkey.h"
#include "app/start.h"

// The choices of hotkey under the options menu, after なし.
void TStart::MakeHotKeyChoices() {
  for (const THotKey& hotKey : HotKeyChoices())
    hotKeyItems_.push_back(std::make_unique<TMenuItem>(
        "HotKey" + std::to_string(hotKeyItems_.size()), HotKeyText(hotKey), &HotKeyMenu));
}

void TStart::HotKeyChoiceClick(int number) {
  State.hotKey = number;
  TakeHotKey();
}

// The keys are asked of the system only when they change. Keys another program holds are said
// once; the program goes on without them and keeps the choice for its next start.
void TStart::TakeHotKey() {
  if (State.hotKey == hotKeyTaken_) return;
  hotKeyTaken_ = 0;
  const std::optional<THotKey> hotKey = HotKeyOfNumber(State.hotKey);
  if (!hotKey) {
    HotKey.Clear();
    return;
  }
  if (HotKey.SetKey(hotKey->modifiers, hotKey->key)) {
    hotKeyTaken_ = State.hotKey;
    hotKeyRefusalSaid_ = 0;
    return;
  }
  if (hotKeyRefusalSaid_ == State.hotKey) return;
  hotKeyRefusalSaid_ = State.hotKey;
  Say(HotKeyText(*hotKey) + " は他のプログラムが使用中です", "ホットキー", mbOK);
}
