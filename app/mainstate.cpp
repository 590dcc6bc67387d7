#include "app/mainstate.h"

#include <algorithm>
#include <utility>

TNaming TMainState::Naming(char delimiter, const TLocalTime& now) const {
  TNaming naming;
  naming.folder = folder;
  naming.base = baseName;
  naming.fields = {now, clipTitle};
  naming.sequence = sequence;
  naming.numberText = numberText;
  naming.formatIndex = format ? IndexOfFormat(*format) : -1;
  naming.textExt = textExt;
  naming.upperCase = upperCase;
  naming.delimiter = delimiter;
  return naming;
}

void TMainState::ChooseFormat(std::optional<TFileFormat> chosen) {
  format = chosen;
  if (chosen && IsPicture(*chosen)) autoPictureFormat = IndexOfFormat(*chosen);
}

void TMainState::SetNumber(int value) {
  number = value;
  numberText = NumberText(value, NumberStyle());
}

void TMainState::SetContentPicture(std::shared_ptr<const TBitmap> picture, int width, int height) {
  content = TContentShown::Picture;
  contentPicture = std::move(picture);
  contentWidth = width;
  contentHeight = height;
}

void TMainState::SetContentLines(std::vector<std::string> lines) {
  content = TContentShown::Text;
  contentLines = std::move(lines);
}

namespace {

// The settings kept as the state has them, each with its field of the state: `visit(line, field)`.
// The folder is not among them: the window checks that a remembered folder is still there.
template <class TSettingsRef, class TStateRef, class TVisit>
void EachPlainSetting(TSettingsRef& s, TStateRef& state, TVisit visit) {
  visit(s.numberStyle, state.numberStyle);
  visit(s.baseName, state.baseName);
  visit(s.number, state.number);
  visit(s.upperCase, state.upperCase);
  visit(s.autoTargetMenu, state.autoTargetMenu);
  visit(s.clearAfterSave, state.clearAfterSave);
  visit(s.utf8Text, state.utf8Text);
  visit(s.smallestPng, state.smallestPng);
  visit(s.lossyWebp, state.lossyWebp);
  visit(s.stayInTray, state.stayInTray);
  visit(s.hotKey, state.hotKey);
  visit(s.richText, state.richText);
  visit(s.overwrite, state.overwrite);
  visit(s.keepSettings, state.keepSettings);
  visit(s.autoSave, state.autoSave);
  visit(s.autoPictureFormat, state.autoPictureFormat);
  visit(s.sequence, state.sequence);
  visit(s.textExt, state.textExt);
}

}  // namespace

TSettings SettingsOfState(const TMainState& state) {
  TSettings s;
  EachPlainSetting(s, state, [](auto& line, const auto& field) { line = field; });
  s.folder = state.folder;
  s.format = state.format ? IndexOfFormat(*state.format) : -1;
  s.autoTarget = LineOfAutoTarget(state.autoTarget);
  s.autoSavePicture = TakesPictures(state.autoTarget);
  s.autoSaveText = TakesTexts(state.autoTarget);
  return s;
}

void ApplySettingsToState(const TSettings& s, TMainState& state) {
  EachPlainSetting(s, state, [](const auto& line, auto& field) { field = line; });
  state.numberStyle = std::clamp(s.numberStyle, -1, 2);
  state.baseName = BaseInCase(s.baseName, s.upperCase);
  // Lines 16 and 17 say what is saved automatically; without pictures, texts are.
  state.autoTarget = !s.autoSavePicture ? TAutoTarget::Texts
                     : s.autoSaveText   ? TAutoTarget::Both
                                        : TAutoTarget::Pictures;
  // Every format's number comes back as itself, WebP's 4 included; a number no format has
  // falls to the nearest of the four the first versions knew, as they read it.
  std::optional<TFileFormat> format = FormatOfIndex(s.format);
  if (!format) format = FormatOfIndex(std::clamp(s.format, -1, 3));
  if (format != state.format) state.ChooseFormat(format);
}
