// The next file's name and path, the sequence number and its style, the format and the letter
// case: the window's fields go into the naming model and its answer is shown.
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

void TStart::ShowFileNumber() {
  FFileNumber = UpDown1.Position();
  EdNumber.SetText(NumberText(FFileNumber, NumberStyleOfIndex(RadioGroup2.ItemIndex())));
}

void TStart::MakeSavePath() { FSavePath = FullPath(Label1.Caption()); }

void TStart::ApplyLetterCase() {
  for (TFileFormat format : {TFileFormat::Jpeg, TFileFormat::Png, TFileFormat::Bmp, TFileFormat::Text})
    RadioGroup1.SetItem(IndexOfFormat(format), AsciiCase(FormatLabel(format, FTextExt), FUpperCase));
  EdFname.SetText(AsciiCase(EdFname.Text(), FUpperCase));
}

void TStart::EdFnameChange(TObject*) { UpdateFileName(); }

void TStart::EdNumberChange(TObject*) {
  const std::string& text = EdNumber.Text();
  if (text.empty()) return;
  const int value = StrToInt(text);
  UpDown1.SetPosition(value);
  FFileNumber = value;
  UpdateFileName();
}

void TStart::UpDown1Click(TObject*, TUDBtnType) {
  ShowFileNumber();
  UpdateFileName();
}

void TStart::BtnResetClick(TObject*) {
  FFileNumber = 0;
  UpDown1.SetPosition(0);
  ShowFileNumber();
  UpdateFileName();
}

void TStart::RadioGroup2Click(TObject*) {
  UpDown1.SetRange(0, HighestNumber(NumberStyleOfIndex(RadioGroup2.ItemIndex())));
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
