#pragma once
// The standard controls: label, edit, memo, button, check box, radio group. A value set by
// program raises no handler: the program calls what it means by name. The User... entry points
// are where input from a person arrives (from the native control, or from a test): they raise
// the control's handler when the value really changes (a click on a check box always does);
// they are refused while the control is disabled, and an exception that leaves a handler is
// reported there.
#include <string>
#include <vector>

#include "ui/control.h"

class TLabel : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TLabel"; }
  TControlKind Kind() const override { return TControlKind::Label; }
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TEdit"; }
  TControlKind Kind() const override { return TControlKind::Edit; }
  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  void UserSetText(const std::string& value);
  TNotifyEvent OnChange;

 private:
  std::string text_;
};

enum class TScrollStyle { ssNone, ssVertical };

class TMemo : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TMemo"; }
  TControlKind Kind() const override { return TControlKind::Memo; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(const std::vector<std::string>& lines);
  bool ReadOnly = false;
  bool WordWrap = true;
  bool Flat = false;
  TScrollStyle ScrollBars = TScrollStyle::ssNone;
  TNotifyEvent OnClick;
  void UserClick();

 private:
  std::vector<std::string> lines_;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TButton"; }
  TControlKind Kind() const override { return TControlKind::Button; }
  TNotifyEvent OnClick;
  // Runs the click handler, as a press of the button does.
  void Click();
  void UserClick();
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TCheckBox"; }
  TControlKind Kind() const override { return TControlKind::CheckBox; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  // A click toggles the box.
  void UserClick();
  TNotifyEvent OnClick;

 private:
  bool checked_ = false;
};

class TRadioGroup : public TControl {
 public:
  using TControl::TControl;
  const char* ClassName() const override { return "TRadioGroup"; }
  TControlKind Kind() const override { return TControlKind::RadioGroup; }
  const std::vector<std::string>& Items() const { return items_; }
  // New items; a selection past the new last item is dropped.
  void SetItems(const std::vector<std::string>& items);
  void SetItem(int index, const std::string& caption);
  int Columns() const { return columns_; }
  void SetColumns(int value);
  // -1 when no item is selected.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int value);
  void UserSelect(int index);
  TNotifyEvent OnClick;

 private:
  bool Select(int value);
  std::vector<std::string> items_;
  int columns_ = 1;
  int itemIndex_ = -1;
};
