// Tab order and mnemonics of the main window.
#include "ui/keyboard.h"

#include "tests/app/startfixture.h"

namespace {

// Tab follows the layout: the top, the lists on the left, the right column row by row.
TEST_F(StartTest, TabWalksTheLayoutSkippingWhatCannotTakeTheFocus) {
  TStart& s = *start_;
  s.EdFname.UserSetText("memo");  // a name to save under: the save button takes clicks
  const std::vector<TControl*> expected = {
      &s.PbBtn1,      &s.DriveComboBox1, &s.DirectoryListBox1, &s.FileListBox1,
      &s.CBView,      &s.CBAutoSave,     &s.CBOverWrite,       &s.RadioGroup1,
      &s.RadioGroup2, &s.CBSeque,        &s.EdFname,           &s.EdNumber,
      &s.PbSave,      &s.BtnReset,       &s.Button3,           &s.CBSave};
  std::vector<TControl*> walked;
  const TControl* at = nullptr;
  for (std::size_t i = 0; i < expected.size(); ++i)
    walked.push_back(const_cast<TControl*>(at = NextInTabOrder(s, at, false)));
  // The hidden content text, the disabled copy button, the edit under the number field, the
  // up-down (its keys are the number field's) and the tool bar's buttons are left out.
  EXPECT_EQ(walked, expected);
  EXPECT_EQ(NextInTabOrder(s, &s.CBSave, false), &s.PbBtn1);
  EXPECT_EQ(NextInTabOrder(s, &s.PbBtn1, true), &s.CBSave);
  s.Memo1.SetVisible(true);
  s.BtnCopy.SetEnabled(true);
  EXPECT_EQ(NextInTabOrder(s, &s.CBSave, false), &s.Memo1);
  EXPECT_EQ(NextInTabOrder(s, &s.EdNumber, false), &s.BtnCopy);
  EXPECT_EQ(NextInTabOrder(s, &s.BtnCopy, false), &s.PbSave);
}

// Enter or Space on a focused picture button presses it as a click does.
TEST_F(StartTest, AKeyOnAFocusedPictureButtonPressesIt) {
  TStart& s = *start_;
  s.EdFname.UserSetText("memo");
  std::vector<TBevelCut> seen;
  s.PbSave.OnClick = [&](TObject*) { seen.push_back(s.PbSave.BevelOuter()); };
  s.PbSave.UserKeyPress();
  EXPECT_EQ(seen, std::vector<TBevelCut>{TBevelCut::bvLowered});  // pressed while it runs
  EXPECT_EQ(s.PbSave.BevelOuter(), TBevelCut::bvRaised);
  s.PbSave.SetEnabled(false);
  s.PbSave.UserKeyPress();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(StartTest, AltAndTheUnderlinedLetterPressesTheButton) {
  TStart& s = *start_;
  EXPECT_EQ(MnemonicTarget(s, 'r'), &s.BtnReset);
  EXPECT_EQ(MnemonicTarget(s, 'Q'), &s.Button3);
  EXPECT_EQ(MnemonicTarget(s, 'c'), nullptr);  // the copy button is disabled
  EXPECT_EQ(MnemonicTarget(s, 's'), nullptr);  // a picture button takes no mnemonic
  s.EdNumber.UserSetText("7");
  PressMnemonic(*MnemonicTarget(s, 'r'));
  EXPECT_EQ(s.EdNumber.Text(), "00");
}

}  // namespace
