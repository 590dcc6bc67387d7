#include "app/mainstate.h"

#include <algorithm>

TNaming TMainState::Naming(char delimiter) const {
  TNaming naming;
  naming.folder = FFolder;
  naming.base = FBase;
  naming.sequence = FSequence;
  naming.numberText = FNumberText;
  naming.formatIndex = FFormat ? IndexOfFormat(*FFormat) : -1;
  naming.textExt = FTextExt;
  naming.upperCase = FUpperCase;
  naming.delimiter = delimiter;
  return naming;
}

void TMainState::ChooseFormat(std::optional<TFileFormat> format) {
  FFormat = format;
  if (format && IsPicture(*format)) FAutoPictureFormat = IndexOfFormat(*format);
}

void TMainState::SetFileNumber(int number) {
  FFileNumber = number;
  FNumberText = NumberText(number, NumberStyle());
}

TSettings SettingsOfState(const TMainState& state) {
  TSettings s;
  s.folder = state.FFolder;
  s.format = state.FFormat ? IndexOfFormat(*state.FFormat) : -1;
  s.numberStyle = state.FNumberStyle;
  s.baseName = state.FBase;
  s.number = state.FFileNumber;
  s.upperCase = state.FUpperCase;
  s.autoTargetMenu = state.FAutoTargetMenu;
  s.clearAfterSave = state.FClearAfterSave;
  s.utf8Text = state.FUtf8Text;
  s.overwrite = state.FOverWrite;
  s.keepSettings = state.FKeepSettings;
  s.autoSave = state.FAutoSaveOn;
  s.autoTarget = LineOfAutoTarget(state.FAutoTarget);
  s.autoPictureFormat = state.FAutoPictureFormat;
  s.sequence = state.FSequence;
  s.textExt = state.FTextExt;
  s.autoSavePicture = TakesPictures(state.FAutoTarget);
  s.autoSaveText = TakesTexts(state.FAutoTarget);
  return s;
}

void ApplySettingsToState(const TSettings& s, TMainState& state) {
  state.FNumberStyle = std::clamp(s.numberStyle, -1, 2);
  state.FUpperCase = s.upperCase;
  state.FBase = AsciiCase(s.baseName, s.upperCase);
  state.FFileNumber = s.number;
  state.FAutoTargetMenu = s.autoTargetMenu;
  state.FClearAfterSave = s.clearAfterSave;
  state.FUtf8Text = s.utf8Text;
  state.FOverWrite = s.overwrite;
  state.FKeepSettings = s.keepSettings;
  state.FAutoSaveOn = s.autoSave;
  // Lines 16 and 17 say what is saved automatically; without pictures, texts are.
  state.FAutoTarget = !s.autoSavePicture ? TAutoTarget::Texts
                      : s.autoSaveText   ? TAutoTarget::Both
                                         : TAutoTarget::Pictures;
  state.FAutoPictureFormat = s.autoPictureFormat;
  state.FSequence = s.sequence;
  state.FTextExt = s.textExt;
  const std::optional<TFileFormat> format = FormatOfIndex(std::clamp(s.format, -1, 3));
  if (format != state.FFormat) state.ChooseFormat(format);
}
