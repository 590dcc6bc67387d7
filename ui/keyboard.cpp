#include "ui/keyboard.h"

#include <algorithm>
#include <functional>
#include <string>

#include "ui/comctrls.h"
#include "ui/extctrls.h"
#include "ui/stdctrls.h"

namespace {

bool IsFocusKind(TControlKind kind) {
  switch (kind) {
    case TControlKind::Edit:
    case TControlKind::Memo:
    case TControlKind::Button:
    case TControlKind::CheckBox:
    case TControlKind::RadioGroup:
    case TControlKind::DriveComboBox:
    case TControlKind::DirectoryListBox:
    case TControlKind::FileListBox:
      return true;
    default:
      return false;
  }
}

// A panel that paints its own face is a button of the keyboard when it is a tab stop.
bool IsTabStopPanel(const TControl& c) {
  const auto* panel = dynamic_cast<const TCustomPanel*>(&c);
  return c.Kind() == TControlKind::SelfPainted && panel && panel->TabStop;
}

bool TakesFocus(const TControl& c) {
  if (!c.Visible() || !c.EnabledInParents() || !(IsFocusKind(c.Kind()) || IsTabStopPanel(c)))
    return false;
  for (const TControl* p = c.Parent(); p; p = p->Parent())
    if (!p->Visible()) return false;
  return true;
}

// Every control of the form, in the order they were made.
std::vector<TControl*> AllControls(const TForm& form) {
  std::vector<TControl*> all;
  std::function<void(const TControl&)> walk = [&](const TControl& parent) {
    for (TControl* c : parent.Controls()) {
      all.push_back(c);
      walk(*c);
    }
  };
  walk(form);
  return all;
}

// The form's order: the one it was given, or its controls in the order they were made.
std::vector<TControl*> OrderOf(const TForm& form) {
  return form.TabOrder.empty() ? AllControls(form) : form.TabOrder;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

TControl* NextInTabOrder(const TForm& form, const TControl* current, bool backwards) {
  const std::vector<TControl*> order = OrderOf(form);
  const int n = static_cast<int>(order.size());
  if (n == 0) return nullptr;
  const auto at = std::find(order.begin(), order.end(), current);
  int i = at == order.end() ? (backwards ? 0 : -1) : static_cast<int>(at - order.begin());
  for (int step = 0; step < n; ++step) {
    i = (i + (backwards ? -1 : 1) + n) % n;
    if (TakesFocus(*order[static_cast<std::size_t>(i)])) return order[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

TControl* MnemonicTarget(const TForm& form, char letter) {
  for (TControl* c : OrderOf(form)) {
    const TControlKind kind = c->Kind();
    if ((kind != TControlKind::Button && kind != TControlKind::CheckBox) || !TakesFocus(*c))
      continue;
    const std::string& caption = c->Caption();
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
      if (caption[i] != '&') continue;
      if (caption[i + 1] == '&') {
        ++i;  // "&&" is an ampersand shown as it is
        continue;
      }
      if (Lower(caption[i + 1]) == Lower(letter)) return c;
      break;
    }
  }
  return nullptr;
}

void PressMnemonic(TControl& control) {
  if (auto* button = dynamic_cast<TButton*>(&control)) button->UserClick();
  if (auto* box = dynamic_cast<TCheckBox*>(&control)) box->UserClick();
}

namespace {

// An edit laid exactly over the up-down's neighbour stands in its place: it is what the person
// sees and types into.
bool Covers(const TControl& edit, const TControl& buddy) {
  return edit.Kind() == TControlKind::Edit && edit.Parent() == buddy.Parent() &&
         edit.Left() == buddy.Left() && edit.Top() == buddy.Top() &&
         edit.Width() == buddy.Width() && edit.Height() == buddy.Height();
}

}  // namespace

TUpDown* ArrowKeyTarget(const TForm& form, const TControl* focused) {
  if (!focused) return nullptr;
  for (TControl* c : AllControls(form)) {
    auto* updown = dynamic_cast<TUpDown*>(c);
    if (updown && updown->Associate &&
        (updown->Associate == focused || Covers(*focused, *updown->Associate)))
      return updown;
  }
  return nullptr;
}

bool PressArrowKey(const TForm& form, const TControl* focused, bool up) {
  TUpDown* updown = ArrowKeyTarget(form, focused);
  if (!updown) return false;
  updown->UserArrow(up ? TUDBtnType::btNext : TUDBtnType::btPrev);
  return true;
}
