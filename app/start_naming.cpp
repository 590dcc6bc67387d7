// The next file's name and path, the sequence number and its style, the format, the text
// extension and the letter case: the state goes into the naming model and its answer is shown.
#include <algorithm>
#include <stdexcept>

#include "app/naming.h"
#include "app/start.h"
#include "forms/textext.h"
#include "ui/application.h"
#include "ui/platform.h"

namespace {

// The integer of a whole text, as the platform's conversion reads it; anything else is the
// platform's conversion error.
int StrToInt(const std::string& text) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(text, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || used == 0 || value < INT32_MIN || value > INT32_MAX)
    throw std::runtime_error("'" + text + "' は整数ではありません");
  return static_cast<int>(value);
}

}  // namespace

TNaming TStart::Naming() const {
  TPlatform& platform = Application().Platform();
  TNaming naming = State.Naming(platform.PathDelimiter(), platform.LocalTime());
  if (!richExtension_.empty()) naming.textExt = richExtension_;
  return naming;
}

std::string TStart::FullPath(const std::string& name) const { return Naming().PathOf(name); }

// The name of the state; a name that cannot be saved under is said, and the save button goes
// off until it can.
void TStart::UpdateFileName() {
  const std::optional<TNaming::TName> next = Naming().Next();
  if (!next) return;
  State.nameReady = next->ready;
  State.fileName = next->name;
  State.saveEnabled = State.nameReady;
  if (State.nameReady) {
    autoNameErrorShown_ = false;
    return;
  }
  SayNameError();
}

// The shown name afresh, with the clock's time and the copy's first words, when it is one that
// can be saved under: one that cannot was said already, and is not said again by the clock.
void TStart::RefreshName() {
  if (State.nameReady) UpdateFileName();
}

void TStart::NameClockTimer(TObject*) { RefreshName(); }

void TStart::SayNameError() {
  ++nameErrorsShown_;
  Say("ファイル名が確定されていません", "ファイル名エラー", mbOK);
}

void TStart::MakeSavePath() { State.savePath = FullPath(State.fileName); }

// A format chosen by program, as a person's choice of it: only a change does anything.
void TStart::ChangeFormat(std::optional<TFileFormat> format) {
  if (format == State.format) return;
  State.ChooseFormat(format);
  FormatChanged();
}

// The file list shows the chosen format's files: a new mask leaves no file chosen, so there is
// nothing to copy back. The name takes the format's extension.
void TStart::FormatChanged() {
  if (State.format) {
    const std::string mask = FileMask(*State.format, State.textExt, State.richText);
    if (mask != State.listMask) State.copyEnabled = false;
    State.listMask = mask;
  }
  UpdateFileName();
}

void TStart::BaseNameChange(TObject*) {
  State.baseName = BaseName.Text();
  UpdateFileName();
}

// The number as typed: a text that is no number is refused with the conversion's error (and
// names the file as typed, as it always has); an emptied field keeps the name shown.
void TStart::NumberEditChange(TObject*) {
  State.numberText = NumberEdit.Text();
  if (State.numberText.empty()) return;
  State.number = StrToInt(State.numberText);
  UpdateFileName();
}

// An arrow moves the number itself by one, also where the arrows' position cannot follow it
// (a number typed above their range, or below 0).
void TStart::NumberArrowsClick(TObject*, TUDBtnType button) {
  const long long next =
      static_cast<long long>(State.number) + (button == TUDBtnType::btNext ? 1 : -1);
  State.SetNumber(static_cast<int>(std::clamp<long long>(next, 0, kLastNumber)));
  UpdateFileName();
}

void TStart::ResetNumberClick(TObject*) {
  State.SetNumber(0);
  UpdateFileName();
}

void TStart::NumberStyleClick(TObject*) {
  State.numberStyle = NumberStyleChoice.ItemIndex();
  State.SetNumber(State.number);
  UpdateFileName();
}

void TStart::NumberInNameClick(TObject*) {
  State.sequence = NumberInNameBox.Checked();
  UpdateFileName();
}

void TStart::FormatChoiceClick(TObject*) {
  State.ChooseFormat(FormatOfIndex(FormatChoice.ItemIndex()));
  FormatChanged();
}

// The other letter case for the extensions, and for the ASCII letters of the base string (its
// fields keep theirs).
void TStart::ExtensionCaseClick(TObject*) {
  State.upperCase = !State.upperCase;
  State.baseName = BaseInCase(State.baseName, State.upperCase);
  UpdateFileName();
  MakeSavePath();
}

// Left without OK, the extension stays; the text format is chosen either way.
void TStart::EditTextExtension() {
  if (const std::optional<std::string> extension = TextExt->Ask(State.textExt))
    State.textExt = *extension;
  State.ChooseFormat(TFileFormat::Text);
  FormatChanged();
}

void TStart::TextExtensionClick(TObject*) { EditTextExtension(); }
