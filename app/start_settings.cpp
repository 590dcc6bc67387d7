// The settings file: written on closing when the settings are to be kept (deleted when not),
// read back at the next start. The file's lines are the settings model's; here they are taken from
// the window and given back to it.
#include "app/settings.h"
#include "app/start.h"
#include "imaging/stream.h"
#include "ui/application.h"

namespace {

TExactConversion ToAnsi() {
  return [](const std::string& s) { return Application().Platform().ToAnsiExactly(s); };
}
TTextConversion FromAnsi() {
  return [](const std::string& s) { return Application().Platform().FromAnsi(s); };
}

}  // namespace

TSettings TStart::CurrentSettings() const {
  TSettings s;
  s.folder = Label3.Caption();
  s.format = RadioGroup1.ItemIndex();
  s.numberStyle = RadioGroup2.ItemIndex();
  s.baseName = EdFname.Text();
  s.number = FFileNumber;
  s.upperCase = FUpperCase;
  s.autoTargetMenu = N5.Checked();
  s.clearAfterSave = N7.Checked();
  s.utf8Text = N16.Checked();
  s.overwrite = CBOverWrite.Checked();
  s.keepSettings = CBSave.Checked();
  s.autoSave = CBAutoSave.Checked();
  s.autoTarget = LineOfAutoTarget(N9.Checked()    ? TAutoTarget::Pictures
                                  : N10.Checked() ? TAutoTarget::Texts
                                                  : TAutoTarget::Both);
  s.autoPictureFormat = FAutoPictureFormat;
  s.sequence = CBSeque.Checked();
  s.textExt = FTextExt;
  s.autoSavePicture = FAutoSavePicture;
  s.autoSaveText = FAutoSaveText;
  return s;
}

// Written in one step, like the pictures: a failure leaves the old file, and is raised.
void TStart::SaveSettings() {
  const std::string bytes = FormatSettings(CurrentSettings(), ToAnsi());
  WriteFileAtomically(FIniPath, bytes.data(), bytes.size());
}

// The file's settings; what the file lacks keeps the window's value (the folder: none).
void TStart::ReadSettings(std::string& folder) {
  TSettings missing = CurrentSettings();
  missing.folder.clear();
  missing.number = FFileNumber;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadFileBytes(FIniPath);
  } catch (const std::exception&) {
    // A file that cannot be read (a folder of that name, no right to read) is as good as none.
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  int lines = 0;
  const TSettings settings = ParseSettings(text, missing, FromAnsi(), &lines);
  ApplySettings(settings, lines, folder);
}

// The settings into the window. The order matters: each setter raises its control's handler, and
// the format is chosen last, when the text extension and the letter case it shows are known. A
// saved folder that no longer exists leaves `folder` at the start-up directory.
// `lines`: how many lines the file had; a file without the picture format of automatic saving
// keeps the one that switching automatic saving on has just chosen.
void TStart::ApplySettings(const TSettings& s, int lines, std::string& folder) {
  if (!s.folder.empty() && Application().Platform().FileSystem().IsFolder(s.folder)) {
    DirectoryListBox1.SetDirectory(s.folder);
    DriveComboBox1.Refresh();
    folder = DirectoryListBox1.Directory();
  } else if (!s.folder.empty()) {
    SayFolderMissing(s.folder, folder);
  }
  RadioGroup2.SetItemIndex(s.numberStyle);
  EdFname.SetText(s.baseName);
  FFileNumber = s.number;
  FileListBox1.SetDirectory(DirectoryListBox1.Directory());
  FUpperCase = s.upperCase;
  ExtType.SetCaption(FUpperCase ? "小文字ファイル名" : "大文字ファイル名");
  N5.SetChecked(s.autoTargetMenu);
  N7.SetChecked(s.clearAfterSave);
  N16.SetChecked(s.utf8Text);
  TFont label8 = Label8.Font();
  label8.Color = N7.Checked() ? clRed : clGreen;
  Label8.SetFont(label8);
  CBOverWrite.SetChecked(s.overwrite);
  CBSave.SetChecked(s.keepSettings);
  CBAutoSave.SetChecked(s.autoSave);
  Label12.SetCaption(CBAutoSave.Checked() ? "自動保存" : "");
  const TAutoTarget target = AutoTargetOfLine(s.autoTarget);
  FAutoSavePicture = TakesPictures(target);
  FAutoSaveText = TakesTexts(target);
  if (target == TAutoTarget::Pictures) Label7.SetCaption(FormatLabel(TFileFormat::Jpeg, FTextExt));
  Label7.SetVisible(FAutoSavePicture && FAutoSaveOn);
  Label13.SetVisible(FAutoSaveText && FAutoSaveOn);
  if (lines >= 13) FAutoPictureFormat = s.autoPictureFormat;
  if (const std::optional<TFileFormat> f = FormatOfIndex(FAutoPictureFormat); f && IsPicture(*f))
    Label7.SetCaption(FormatLabel(*f, FTextExt));
  CBSeque.SetChecked(s.sequence);
  FTextExt = s.textExt;
  RadioGroup1.SetItem(IndexOfFormat(TFileFormat::Text), FTextExt);
  RadioGroup1.SetItemIndex(s.format);
  ApplyLetterCase();
  FAutoSavePicture = s.autoSavePicture;
  FAutoSaveText = s.autoSaveText;
  N11.SetChecked(FAutoSavePicture && FAutoSaveText);
  N9.SetChecked(FAutoSavePicture && !FAutoSaveText);
  N10.SetChecked(!FAutoSavePicture);
  RadioGroup1.SetItemIndex(s.format);
}

// A remembered folder that is gone (removed, a drive not attached) is said once, at start: the
// copies are not saved elsewhere without a word.
void TStart::SayFolderMissing(const std::string& remembered, const std::string& instead) {
  Application().MessageBox("前回の保存先フォルダが見つかりません:\n" + remembered +
                               "\n\n次のフォルダに保存します:\n" + instead,
                           "保存先フォルダ", mbOK);
}

// A settings file that cannot be written is reported in the standard error box; the program
// still closes (a folder without the right to write must not keep it open).
void TStart::KeepOrDropSettings() {
  if (!CBSave.Checked()) {
    Application().Platform().FileSystem().Remove(FIniPath);
    return;
  }
  try {
    SaveSettings();
  } catch (const std::exception& e) {
    Application().ShowException(e);
  }
}
