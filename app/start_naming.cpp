// The next file's name and path, the sequence number and its style, the format and the letter
// case: the window's fields go into the naming model and its answer is shown.
#include <algorithm>
#include <stdexcept>

#include "app/naming.h"
#include "app/start.h"
#include "ui/application.h"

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
  TNaming naming;
  naming.folder = Label3.Caption();
  naming.base = EdFname.Text();
  naming.sequence = CBSeque.Checked();
  naming.numberText = EdNumber.Text();
  naming.formatIndex = RadioGroup1.ItemIndex();
  naming.textExt = FTextExt;
  naming.upperCase = FUpperCase;
  naming.delimiter = Application().Platform().PathDelimiter();
  return naming;
}

std::optional<TFileFormat> TStart::ChosenFormat() const {
  return FormatOfIndex(RadioGroup1.ItemIndex());
}

TFileFormat TStart::ShownFormat() const { return ChosenFormat().value_or(TFileFormat::Bmp); }

void TStart::ChooseFormat(TFileFormat format) { RadioGroup1.SetItemIndex(IndexOfFormat(format)); }

std::string TStart::FullPath(const std::string& name) const { return Naming().PathOf(name); }

void TStart::UpdateFileName() {
  const std::optional<TNaming::TName> next = Naming().Next();
  if (!next) return;
  FNameReady = next->ready;
  Label1.SetCaption(next->name);
  if (FNameReady) {
    autoNameErrorShown_ = false;
    PbSave.SetEnabled(true);
    return;
  }
  ShowNameError();
  PbSave.SetEnabled(false);
}

void TStart::ShowNameError() {
  ++nameErrorsShown_;
  Application().MessageBox("ファイル名が確定されていません", "ファイル名エラー", mbOK);
}

TNumberStyle TStart::NumberStyle() const { return NumberStyleOfIndex(RadioGroup2.ItemIndex()); }

// The number is the field's: the arrows' position follows it as far as its 16 bits go.
void TStart::ShowFileNumber() {
  UpDown1.SetPosition(std::clamp(FFileNumber, UpDown1.Min(), UpDown1.Max()));
  EdNumber.SetText(NumberText(FFileNumber, NumberStyle()));
}

void TStart::SetFileNumber(int number) {
  FFileNumber = number;
  ShowFileNumber();
}

void TStart::MakeSavePath() { FSavePath = FullPath(Label1.Caption()); }

void TStart::ApplyLetterCase() {
  for (TFileFormat format :
       {TFileFormat::Jpeg, TFileFormat::Png, TFileFormat::Bmp, TFileFormat::Text})
    RadioGroup1.SetItem(IndexOfFormat(format),
                        AsciiCase(FormatLabel(format, FTextExt), FUpperCase));
  EdFname.SetText(AsciiCase(EdFname.Text(), FUpperCase));
}

void TStart::EdFnameChange(TObject*) { UpdateFileName(); }

void TStart::EdNumberChange(TObject*) {
  const std::string& text = EdNumber.Text();
  if (text.empty()) return;
  const int value = StrToInt(text);
  UpDown1.SetPosition(std::clamp(value, UpDown1.Min(), UpDown1.Max()));
  FFileNumber = value;
  UpdateFileName();
}

// An arrow moves the number itself by one, also where the arrows' position cannot follow it
// (a number typed above their range, or below 0).
void TStart::UpDown1Click(TObject*, TUDBtnType button) {
  const long long next =
      static_cast<long long>(FFileNumber) + (button == TUDBtnType::btNext ? 1 : -1);
  SetFileNumber(static_cast<int>(std::clamp<long long>(next, 0, kLastNumber)));
  UpdateFileName();
}

void TStart::BtnResetClick(TObject*) {
  SetFileNumber(0);
  UpdateFileName();
}

void TStart::RadioGroup2Click(TObject*) {
  ShowFileNumber();
  UpdateFileName();
}

void TStart::CBSequeClick(TObject*) {
  const bool on = CBSeque.Checked();
  RadioGroup2.SetEnabled(on);
  UpDown1.SetEnabled(on);
  EdNumber.SetEnabled(on);
  UpdateFileName();
}

// The file list shows the chosen format's files; the automatic-saving indicator names it.
void TStart::RadioGroup1Click(TObject*) {
  if (const std::optional<TFileFormat> format = ChosenFormat()) {
    FileListBox1.SetMask(FileMask(*format, FTextExt));
    (IsPicture(*format) ? Label7 : Label13).SetCaption(FormatLabel(*format, FTextExt));
    if (IsPicture(*format)) FAutoPictureFormat = IndexOfFormat(*format);
  }
  UpdateFileName();
  BtnCopy.SetEnabled(FileListBox1.SelCount() > 0);
}

void TStart::ExtTypeClick(TObject*) {
  FUpperCase = !FUpperCase;
  ExtType.SetCaption(FUpperCase ? "小文字ファイル名" : "大文字ファイル名");
  ApplyLetterCase();
  UpdateFileName();
  MakeSavePath();
}
