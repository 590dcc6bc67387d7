#include "ui/stdctrls.h"

#include <algorithm>

void TEdit::SetText(const std::string& value) { Change(text_, value, TProp::Text); }

void TEdit::UserSetText(const std::string& value) {
  UserInput([&] {
    if (Change(text_, value, TProp::Text) && OnChange) OnChange(this);
  });
}

void TMemo::SetLines(const std::vector<std::string>& lines) { Change(lines_, lines, TProp::Lines); }

void TMemo::UserClick() {
  UserInput([this] {
    if (OnClick) OnClick(this);
  });
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::UserClick() {
  UserInput([this] { Click(); });
}

void TCheckBox::SetChecked(bool value) { Change(checked_, value, TProp::Checked); }

void TCheckBox::UserClick() {
  UserInput([this] {
    Change(checked_, !checked_, TProp::Checked);
    if (OnClick) OnClick(this);
  });
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
  if (!Change(items_, items, TProp::Items)) return;
  if (itemIndex_ >= static_cast<int>(items_.size())) SetItemIndex(-1);
}

void TRadioGroup::SetItem(int index, const std::string& caption) {
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  Change(items_[static_cast<std::size_t>(index)], caption, TProp::Items);
}

void TRadioGroup::SetColumns(int value) { Change(columns_, std::max(value, 1), TProp::Layout); }

// An index past the last item selects the last one; one below -1 selects none.
bool TRadioGroup::Select(int value) {
  value = std::clamp(value, -1, static_cast<int>(items_.size()) - 1);
  return Change(itemIndex_, value, TProp::ItemIndex);
}

void TRadioGroup::SetItemIndex(int value) { Select(value); }

void TRadioGroup::UserSelect(int index) {
  UserInput([=, this] {
    if (Select(index) && OnClick) OnClick(this);
  });
}
