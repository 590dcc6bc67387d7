// The tool bar floating out of the cool bar and docking back, the main window hidden and shown
// from it, the help, version and save windows, and a second start of the program.
#include <filesystem>

#include "forms/aboutbox.h"
#include "forms/howto.h"
#include "forms/saveform.h"
#include "tests/app/startfixture.h"
#include "tests/common/readall.h"

namespace {

void Press(TPbBtn& button) {
  button.UserMouseDown(TMouseButton::mbLeft, 2, 2);
  button.UserMouseUp(TMouseButton::mbLeft, 2, 2);
}

class ToolBarTest : public StartTest {
 protected:
  // The state of the table: tool bar floating, main window shown, ShowHideButton and HideWindow
  // enabled.
  struct State {
    bool floating, mainShown, pbBtn6, n14;
    bool operator==(const State&) const = default;
  };
  State Now() const {
    return {start_->ToolBar.Floating(), start_->Showing() && start_->State.mainShown,
            start_->ShowHideButton.Enabled(), start_->HideWindow.Enabled()};
  }
  TToolBar& Bar() { return start_->ToolBar; }
  void DragOut() { Bar().UserDragTo(700, 300); }
  void DropBack() { Bar().UserDropOnSite(40, 10); }
  static constexpr State A{false, true, false, false};
  static constexpr State B{true, true, true, true};
};

TEST_F(ToolBarTest, EveryTransitionOfTheStateTable) {
  start_->Show();
  EXPECT_EQ(Now(), A);
  EXPECT_EQ(Bar().Width(), 458);
  DragOut();
  EXPECT_EQ(Now(), B);
  EXPECT_EQ(Bar().FloatLeft(), 700);
  EXPECT_EQ(Bar().FloatTop(), 300);
  // Floating with automatic size: as wide as its buttons reach, one row high.
  EXPECT_EQ(Bar().Width(), 110);
  EXPECT_EQ(Bar().Height(), 23);
  start_->HideWindow.UserClick();  // B -> C
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(start_->State.mainShown);
  EXPECT_TRUE(start_->ShowHideButton.Enabled());
  Press(start_->ShowHideButton);  // C -> B
  EXPECT_EQ(Now(), B);
  Press(start_->ShowHideButton);  // B -> C by the button
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(start_->HideWindow.Enabled());
  Press(start_->ShowHideButton);
  EXPECT_EQ(Now(), B);
  DropBack();  // B -> A
  EXPECT_EQ(Now(), A);
  EXPECT_FALSE(Bar().AutoSize());
  EXPECT_EQ(Bar().Left(), TToolBar::kBandLeft);
  EXPECT_EQ(Bar().Width(), start_->ToolBarDock.Width());
  EXPECT_EQ(Bar().Height(), 23);
  EXPECT_TRUE(Bar().Visible());
}

TEST_F(ToolBarTest, AtStartTheMainWindowCannotBeHidden) {
  start_->Show();
  EXPECT_FALSE(start_->ShowHideButton.Enabled());
  EXPECT_FALSE(start_->HideWindow.Enabled());
  Press(start_->ShowHideButton);
  start_->HideWindow.UserClick();
  EXPECT_TRUE(start_->Showing());
  EXPECT_TRUE(start_->State.mainShown);
}

TEST_F(ToolBarTest, N14WhenTheMainWindowIsHiddenChangesNothing) {
  start_->Show();
  DragOut();
  start_->HideWindow.Click();
  start_->HideWindow.Click();  // reached by program: the menu cannot be seen now
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(start_->State.mainShown);
}

TEST_F(ToolBarTest, AFloatingBarMovesWithoutLeavingAgainAndDropsOnlyWhenFloating) {
  start_->Show();
  int undocks = 0;
  const auto undock = start_->ToolBarDock.OnUnDock;
  start_->ToolBarDock.OnUnDock = [&](TObject* s, TControl* c, bool& allow) {
    ++undocks;
    undock(s, c, allow);
  };
  DropBack();  // docked already: nothing happens
  EXPECT_EQ(Bar().Width(), 458);
  DragOut();
  Bar().UserDragTo(20, 30);
  EXPECT_EQ(undocks, 1);
  EXPECT_EQ(Bar().FloatLeft(), 20);
  EXPECT_EQ(Bar().FloatTop(), 30);
  EXPECT_TRUE(Bar().Floating());
}

TEST_F(ToolBarTest, AClickOnTheFreeAreaSizesTheStretchedBarToItsButtons) {
  start_->Show();
  DragOut();
  DropBack();
  ASSERT_EQ(Bar().Width(), 475);
  Bar().UserClick();
  EXPECT_TRUE(Bar().AutoSize());
  EXPECT_EQ(Bar().Width(), 110);
}

TEST_F(ToolBarTest, ClosingTheFloatingWindowHidesTheBarAndN4BringsItBack) {
  start_->Show();
  start_->RestoreToolBar.UserClick();  // a visible bar: nothing changes
  EXPECT_TRUE(Bar().Visible());
  EXPECT_FALSE(Bar().Floating());
  DragOut();
  Bar().UserCloseFloating();
  EXPECT_FALSE(Bar().Visible());
  EXPECT_TRUE(Bar().Floating());
  start_->RestoreToolBar.UserClick();
  EXPECT_TRUE(Bar().Visible());
  EXPECT_TRUE(Bar().Floating());
  EXPECT_EQ(Bar().FloatLeft(), 700);
}

TEST_F(ToolBarTest, TheSeparatorButtonDoesNothing) {
  start_->Show();
  const State before = Now();
  start_->ToolBarGap.UserClick();
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(platform_.messages.empty());
  EXPECT_TRUE(platform_.errors.empty());
}

TEST_F(ToolBarTest, ASecondStartBringsTheMainWindowBack) {
  start_->Show();
  DragOut();
  start_->HideWindow.UserClick();
  Bar().UserCloseFloating();  // no window of the program is left on the screen
  Application().AnotherStart();
  EXPECT_EQ(Now(), B);
  // Docked, the main window comes forward and still cannot be hidden.
  DropBack();
  Application().AnotherStart();
  EXPECT_EQ(Now(), A);
}

TEST_F(ToolBarTest, HelpAndVersionWindowsOpenAndCloseFromTheirPictures) {
  start_->HowToUse.UserClick();
  EXPECT_TRUE(HowTo->Showing());
  EXPECT_EQ(HowTo->FormStyle, TFormStyle::fsStayOnTop);
  HowTo->ProgramIcon.UserClick();
  EXPECT_FALSE(HowTo->Showing());
  start_->HowToUse.UserClick();
  start_->HowToUse.UserClick();
  EXPECT_TRUE(HowTo->Showing());
  start_->About.UserClick();
  EXPECT_TRUE(AboutBox->Showing());
  AboutBox->ProgramIcon.UserClick();
  EXPECT_FALSE(AboutBox->Showing());
  EXPECT_TRUE(HowTo->Showing());
}

TEST_F(ToolBarTest, TheHelpTextHasItsSectionsInOrder) {
  const auto& text = HowTo->HelpLines.Lines();
  std::size_t at = 0;
  for (const char* section : {"----", "■ 機能", "■ 使い方", " 1. ", "14. ", "■ [注意]",
                              "■ メニューバー", "■ 更新履歴", "ご意見"}) {
    const auto found = std::find_if(text.begin() + static_cast<long>(at), text.end(),
                                    [&](const std::string& l) { return l.starts_with(section); });
    ASSERT_NE(found, text.end()) << section;
    at = static_cast<std::size_t>(found - text.begin());
  }
  EXPECT_EQ(HowTo->Title.Caption(), "メモトレー\u3000MEMOTRAY の使い方");
}

// Columns of a line as the help box shows it: a full-width character takes two, a half-width
// one (ASCII, half-width katakana) one.
int Columns(const std::string& line) {
  int columns = 0;
  for (std::size_t i = 0; i < line.size();) {
    const auto c = static_cast<unsigned char>(line[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    const bool halfKatakana = c == 0xEF && i + 1 < line.size() &&
                              (static_cast<unsigned char>(line[i + 1]) == 0xBD ||
                               static_cast<unsigned char>(line[i + 1]) == 0xBE);
    columns += (length == 1 || halfKatakana) ? 1 : 2;
    i += length;
  }
  return columns;
}

TEST_F(ToolBarTest, HelpLinesFitTheHelpBoxWithoutWrapping) {
  EXPECT_EQ(Columns("ab"), 2);
  EXPECT_EQ(Columns("使い方"), 6);
  EXPECT_EQ(Columns("ｸﾘｯﾌﾟ"), 5);
  for (const std::string& line : HowTo->HelpLines.Lines()) EXPECT_LE(Columns(line), 54) << line;
}

TEST_F(ToolBarTest, TheSaveWindowSavesAndClosingItShowsTheMainWindow) {
  platform_.clipboard.OtherProgramCopies({}, "words");
  start_->FormatChoice.UserSelect(3);
  Press(Save->SaveButton);
  EXPECT_EQ(ReadAll(folder_ / "00.txt"), "words\r\n");
  start_->Hide();
  Save->Show();
  Save->UserCloseBox();
  EXPECT_FALSE(Save->Showing());
  EXPECT_TRUE(start_->Showing());
}

}  // namespace
