// Tab order and mnemonics of the main window.
#include "ui/keyboard.h"

#include "tests/app/startfixture.h"

namespace {

// Tab follows the layout: the top, the lists on the left, the right column row by row.
TEST_F(StartTest, TabWalksTheLayoutSkippingWhatCannotTakeTheFocus) {
  TStart& s = *start_;
  s.BaseName.UserSetText("memo");  // a name to save under: the save button takes clicks
  const std::vector<TControl*> expected = {
      &s.BigSaveButton,     &s.DriveList,         &s.FolderList,   &s.FileList,
      &s.ViewerFollowsBox,  &s.AutoSaveBox,       &s.OverwriteBox, &s.FormatChoice,
      &s.NumberStyleChoice, &s.NumberInNameBox,   &s.BaseName,     &s.NumberEdit,
      &s.SaveButton,        &s.ResetNumberButton, &s.QuitButton,   &s.KeepSettingsBox};
  std::vector<TControl*> walked;
  const TControl* at = nullptr;
  for (std::size_t i = 0; i < expected.size(); ++i)
    walked.push_back(const_cast<TControl*>(at = NextInTabOrder(s, at, false)));
  // The hidden content text, the disabled copy button, the edit under the number field, the
  // up-down (its keys are the number field's) and the tool bar's buttons are left out.
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(NextInTabOrder(s, &s.KeepSettingsBox, false), &s.BigSaveButton);
  EXPECT_EQ(NextInTabOrder(s, &s.BigSaveButton, true), &s.KeepSettingsBox);
  s.ContentText.SetVisible(true);
  s.CopyBackButton.SetEnabled(true);
  EXPECT_EQ(NextInTabOrder(s, &s.KeepSettingsBox, false), &s.ContentText);
  EXPECT_EQ(NextInTabOrder(s, &s.NumberEdit, false), &s.CopyBackButton);
  EXPECT_EQ(NextInTabOrder(s, &s.CopyBackButton, false), &s.SaveButton);
}

// Enter or Space on a focused picture button presses it as a click does.
TEST_F(StartTest, AKeyOnAFocusedPictureButtonPressesIt) {
  TStart& s = *start_;
  s.BaseName.UserSetText("memo");
  std::vector<TBevelCut> seen;
  s.SaveButton.OnClick = [&](TObject*) { seen.push_back(s.SaveButton.BevelOuter()); };
  s.SaveButton.UserKeyPress();
  EXPECT_EQ(seen, std::vector<TBevelCut>{TBevelCut::bvLowered});  // pressed while it runs
  EXPECT_EQ(s.SaveButton.BevelOuter(), TBevelCut::bvRaised);
  s.SaveButton.SetEnabled(false);
  s.SaveButton.UserKeyPress();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(StartTest, AltAndTheUnderlinedLetterPressesTheButton) {
  TStart& s = *start_;
  EXPECT_EQ(MnemonicTarget(s, 'r'), &s.ResetNumberButton);
  EXPECT_EQ(MnemonicTarget(s, 'Q'), &s.QuitButton);
  EXPECT_EQ(MnemonicTarget(s, 'c'), nullptr);  // the copy button is disabled
  EXPECT_EQ(MnemonicTarget(s, 's'), nullptr);  // a picture button takes no mnemonic
  s.NumberEdit.UserSetText("7");
  PressMnemonic(*MnemonicTarget(s, 'r'));
  EXPECT_EQ(s.NumberEdit.Text(), "00");
}

}  // namespace
