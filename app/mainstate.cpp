#include "app/mainstate.h"

#include <algorithm>

TNaming TMainState::Naming(char delimiter, const TLocalTime& now) const {
  TNaming naming;
  naming.folder = FFolder;
  naming.base = FBase;
  naming.fields = {now, FClipTitle};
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

namespace {

// The settings kept as the state has them, each with its field of the state: `visit(line, field)`.
// The folder is not among them: the window checks that a remembered folder is still there.
template <class TSettingsRef, class TStateRef, class TVisit>
void EachPlainSetting(TSettingsRef& s, TStateRef& state, TVisit visit) {
  visit(s.numberStyle, state.FNumberStyle);
  visit(s.baseName, state.FBase);
  visit(s.number, state.FFileNumber);
  visit(s.upperCase, state.FUpperCase);
  visit(s.autoTargetMenu, state.FAutoTargetMenu);
  visit(s.clearAfterSave, state.FClearAfterSave);
  visit(s.utf8Text, state.FUtf8Text);
  visit(s.smallestPng, state.FSmallestPng);
  visit(s.lossyWebp, state.FLossyWebp);
  visit(s.stayInTray, state.FStayInTray);
  visit(s.hotKey, state.FHotKey);
  visit(s.overwrite, state.FOverWrite);
  visit(s.keepSettings, state.FKeepSettings);
  visit(s.autoSave, state.FAutoSaveOn);
  visit(s.autoPictureFormat, state.FAutoPictureFormat);
  visit(s.sequence, state.FSequence);
  visit(s.textExt, state.FTextExt);
}

}  // namespace

TSettings SettingsOfState(const TMainState& state) {
  TSettings s;
  EachPlainSetting(s, state, [](auto& line, const auto& field) { line = field; });
  s.folder = state.FFolder;
  s.format = state.FFormat ? IndexOfFormat(*state.FFormat) : -1;
  s.autoTarget = LineOfAutoTarget(state.FAutoTarget);
  s.autoSavePicture = TakesPictures(state.FAutoTarget);
  s.autoSaveText = TakesTexts(state.FAutoTarget);
  return s;
}

void ApplySettingsToState(const TSettings& s, TMainState& state) {
  EachPlainSetting(s, state, [](const auto& line, auto& field) { field = line; });
  state.FNumberStyle = std::clamp(s.numberStyle, -1, 2);
  state.FBase = BaseInCase(s.baseName, s.upperCase);
  // Lines 16 and 17 say what is saved automatically; without pictures, texts are.
  state.FAutoTarget = !s.autoSavePicture ? TAutoTarget::Texts
                      : s.autoSaveText   ? TAutoTarget::Both
                                         : TAutoTarget::Pictures;
  // Every format's number comes back as itself, WebP's 4 included; a number no format has
  // falls to the nearest of the four the first versions knew, as they read it.
  std::optional<TFileFormat> format = FormatOfIndex(s.format);
  if (!format) format = FormatOfIndex(std::clamp(s.format, -1, 3));
  if (format != state.FFormat) state.ChooseFormat(format);
}
