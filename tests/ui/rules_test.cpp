// The class library's rules: a value set by program raises no handler, a person's input raises
// its control's handler only when it really changes the value; an exception that leaves a
// handler is shown in the standard error box where the input came in, and the program goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/common/workfolder.h"
#include "ui/application.h"
#include "ui/comctrls.h"
#include "ui/extctrls.h"
#include "ui/filectrl.h"
#include "ui/keyboard.h"
#include "ui/menus.h"
#include "ui/paths.h"
#include "ui/stdctrls.h"

namespace {

class RulesTest : public ::testing::Test {
 protected:
  RulesTest() { SetApplication(&app_); }
  ~RulesTest() override { SetApplication(nullptr); }
  THeadlessPlatform platform_;
  TApplication app_{platform_};
  TForm form_{"Form"};
  int raised_ = 0;
  TNotifyEvent count_ = [this](TObject*) { ++raised_; };
};

TEST_F(RulesTest, OnlyAPersonsRealChangesRaiseHandlers) {
  TEdit edit{&form_, "Edit"};
  TCheckBox box{&form_, "Box"};
  TRadioGroup group{&form_, "Group"};
  group.SetItems({"a", "b"});
  edit.OnChange = box.OnClick = group.OnClick = count_;
  edit.SetText("x");
  box.SetChecked(true);
  group.SetItemIndex(1);
  EXPECT_EQ(raised_, 0);  // the program's own changes
  EXPECT_EQ(edit.Text(), "x");
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(group.ItemIndex(), 1);
  edit.UserSetText("x");
  group.UserSelect(1);
  EXPECT_EQ(raised_, 0);  // input that changes nothing
  edit.UserSetText("y");
  group.UserSelect(0);
  box.UserClick();  // a click toggles the box
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(raised_, 3);
  group.SetItem(1, "B");  // a caption is not a selection
  EXPECT_EQ(raised_, 3);
}

// The lists move and re-read by program without a word; a person's move raises the change.
TEST_F(RulesTest, ListsRaiseTheirChangeOnlyForAPersonsMove) {
  ScopedWorkFolder work;
  std::filesystem::create_directory(work.Path() / "sub");
  TDirectoryListBox folders{&form_, "Folders"};
  TFileListBox files{&form_, "Files"};
  folders.FileList = &files;
  folders.OnChange = files.OnChange = count_;
  folders.SetDirectory(Utf8FromPath(work.Path()));
  folders.Update();
  files.SetMask("*.txt");
  files.Update();
  EXPECT_EQ(raised_, 0);
  EXPECT_EQ(files.Directory(), folders.Directory());
  int sub = -1;
  for (std::size_t i = 0; i < folders.Items().size(); ++i)
    if (folders.Items()[i].text == "sub") sub = static_cast<int>(i);
  ASSERT_GE(sub, 0);
  folders.UserOpen(sub);
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(files.Directory(), Utf8FromPath(work.Path() / "sub"));
  folders.UserOpen(static_cast<int>(folders.Items().size()) - 1);  // the folder shown: no move
  EXPECT_EQ(raised_, 1);
}

TEST_F(RulesTest, CheckMarksRaiseNothing) {
  TMenuItem item{"Item", "caption"};
  item.OnClick = count_;
  item.SetChecked(true);
  EXPECT_EQ(raised_, 0);
  item.UserClick();
  EXPECT_EQ(raised_, 1);
  item.SetEnabled(false);
  item.UserClick();
  EXPECT_EQ(raised_, 1);
}

TEST_F(RulesTest, HandlerExceptionIsShownAndTheProgramGoesOn) {
  app_.Title = "app";
  TEdit edit{&form_, "Edit"};
  edit.OnChange = [](TObject*) { throw std::runtime_error("bad input"); };
  edit.UserSetText("x");
  edit.OnChange = count_;
  edit.UserSetText("y");
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(platform_.errors[0].text, "bad input");
  EXPECT_EQ(platform_.errors[0].caption, "app");
  EXPECT_EQ(raised_, 1);
  EXPECT_EQ(edit.Text(), "y");
  // Memory running out is said in the program's words.
  edit.OnChange = [](TObject*) { throw std::bad_alloc(); };
  edit.UserSetText("z");
  ASSERT_EQ(platform_.errors.size(), 2u);
  EXPECT_EQ(platform_.errors[1].text, "メモリが足りないため、この操作を完了できません");
}

TEST_F(RulesTest, HandlersMayNestAndUpDownKeepsItsRange) {
  TUpDown updown{&form_, "UpDown"};
  TEdit buddy{&form_, "Buddy"};
  updown.SetRange(0, 3);
  updown.Associate = &buddy;
  buddy.OnChange = count_;
  updown.OnClick = [&](TObject*, TUDBtnType) { buddy.UserSetText("from the click"); };
  updown.UserArrow(TUDBtnType::btNext);
  EXPECT_EQ(updown.Position(), 1);
  EXPECT_EQ(buddy.Text(), "from the click");
  EXPECT_EQ(raised_, 1);  // the buddy followed the position silently; the click's input raised
  updown.SetPosition(40);
  EXPECT_EQ(updown.Position(), 3);
  updown.SetRange(0, 2);
  EXPECT_EQ(updown.Position(), 2);
  updown.SetPosition(-5);
  EXPECT_EQ(updown.Position(), 0);
}

// Counts what the model tells its native object.
class CountingPeer : public TControlPeer {
 public:
  explicit CountingPeer(int& count) : count_(count) {}
  void Changed(TProp) override { ++count_; }

 private:
  int& count_;
};

// Every setter, set twice to the same value: the peer hears of the first only.
TEST_F(RulesTest, EverySetterNotifiesOnlyARealChange) {
  TEdit edit{&form_, "Edit"};
  TMemo memo{&form_, "Memo"};
  TRadioGroup group{&form_, "Group"};
  TUpDown updown{&form_, "UpDown"};
  TImage image{&form_, "Image"};
  TPanel panel{&form_, "Panel"};
  TFileListBox files{&form_, "Files"};
  TDirectoryListBox folders{&form_, "Folders"};
  TFont bold;
  bold.Bold = true;
  struct Case {
    const char* what;
    TControl& control;
    std::function<void()> set;
  } cases[] = {
      {"caption", edit, [&] { edit.SetCaption("c"); }},
      {"hint", edit, [&] { edit.SetHint("h"); }},
      {"font", edit, [&] { edit.SetFont(bold); }},
      {"colour", edit, [&] { edit.SetColor(clWhite); }},
      {"enabled", edit, [&] { edit.SetEnabled(false); }},
      {"visible", edit, [&] { edit.SetVisible(false); }},
      {"bounds", edit, [&] { edit.SetBounds(1, 2, 3, 4); }},
      {"text", edit, [&] { edit.SetText("t"); }},
      {"lines", memo,
       [&] {
         memo.SetLines({"a", "b"});
       }},
      {"items", group,
       [&] {
         group.SetItems({"a", "b"});
       }},
      {"item caption", group, [&] { group.SetItem(0, "A"); }},
      {"columns", group, [&] { group.SetColumns(3); }},
      {"position", updown, [&] { updown.SetPosition(7); }},
      {"stretch", image, [&] { image.SetStretch(true); }},
      {"bevel", panel, [&] { panel.SetBevelOuter(TBevelCut::bvLowered); }},
      {"file item height", files, [&] { files.SetItemHeight(20); }},
      {"multiple selection", files, [&] { files.SetMultiSelect(true); }},
      {"folder item height", folders, [&] { folders.SetItemHeight(20); }},
  };
  group.SetItems({"x", "y"});
  for (const Case& c : cases) {
    int told = 0;
    c.control.SetPeer(std::make_unique<CountingPeer>(told));
    c.set();
    EXPECT_EQ(told, 1) << c.what << ", first time";
    c.set();
    EXPECT_EQ(told, 1) << c.what << ", same value again";
    c.control.SetPeer(nullptr);
  }
}

TEST_F(RulesTest, NewItemsDropASelectionPastTheirEnd) {
  TRadioGroup group{&form_, "Group"};
  group.SetItems({"a", "b", "c"});
  group.SetItemIndex(2);
  group.SetItems({"a", "b", "c", "d"});
  EXPECT_EQ(group.ItemIndex(), 2);
  group.SetItems({"a"});
  EXPECT_EQ(group.ItemIndex(), -1);
}

// Input from a person reaches no disabled control, nor one inside a disabled parent.
TEST_F(RulesTest, DisabledControlsIgnoreInput) {
  TPanel parent{&form_, "Parent"};
  TEdit edit{&parent, "Edit"};
  TMemo memo{&parent, "Memo"};
  TButton button{&parent, "Button"};
  TCheckBox box{&parent, "Box"};
  TRadioGroup group{&parent, "Group"};
  TUpDown updown{&parent, "UpDown"};
  TImage image{&parent, "Image"};
  TPanel panel{&parent, "Panel"};
  TFileListBox files{&parent, "Files"};
  TDirectoryListBox folders{&parent, "Folders"};
  TDriveComboBox drives{&parent, "Drives"};
  group.SetItems({"a", "b"});
  panel.SetBounds(0, 0, 10, 10);
  platform_.drives = {"C:\\", "D:\\"};
  drives.Refresh();
  folders.SetDirectory(".");
  edit.OnChange = memo.OnClick = button.OnClick = box.OnClick = group.OnClick = count_;
  image.OnClick = panel.OnClick = files.OnClick = folders.OnChange = drives.OnChange = count_;
  updown.OnClick = [this](TObject*, TUDBtnType) { ++raised_; };
  const std::vector<std::pair<TControl*, std::function<void()>>> inputs = {
      {&edit, [&] { edit.UserSetText("typed"); }},
      {&memo, [&] { memo.UserClick(); }},
      {&button, [&] { button.UserClick(); }},
      {&box, [&] { box.UserClick(); }},
      {&group, [&] { group.UserSelect(1); }},
      {&updown, [&] { updown.UserArrow(TUDBtnType::btNext); }},
      {&image, [&] { image.UserClick(); }},
      {&panel,
       [&] {
         panel.UserMouseDown(TMouseButton::mbLeft, 1, 1);
         panel.UserMouseUp(TMouseButton::mbLeft, 1, 1);
       }},
      {&files, [&] { files.UserSelect({}); }},
      {&folders, [&] { folders.UserOpen(0); }},
      {&drives, [&] { drives.UserSelect(1); }},
  };
  for (TControl* disabled : {static_cast<TControl*>(&parent), static_cast<TControl*>(nullptr)}) {
    for (const auto& [control, input] : inputs) {
      TControl* off = disabled ? disabled : control;
      off->SetEnabled(false);
      input();
      off->SetEnabled(true);
      EXPECT_EQ(raised_, 0) << control->Name << (disabled ? " in a disabled parent" : "");
    }
  }
  EXPECT_EQ(edit.Text(), "");
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(updown.Position(), 0);
  EXPECT_FALSE(panel.Captured());
  button.UserClick();  // enabled again, input arrives
  EXPECT_EQ(raised_, 1);
}

// A press that began while the control was enabled ends its capture even when the click
// handler disabled the control.
TEST_F(RulesTest, ReleaseEndsTheCaptureOfAControlDisabledMeanwhile) {
  TPanel panel{&form_, "Panel"};
  panel.SetBounds(0, 0, 10, 10);
  panel.OnClick = [&](TObject*) { panel.SetEnabled(false); };
  panel.UserMouseDown(TMouseButton::mbLeft, 1, 1);
  panel.UserMouseUp(TMouseButton::mbLeft, 1, 1);
  EXPECT_FALSE(panel.Enabled());
  EXPECT_FALSE(panel.Captured());
}

TEST_F(RulesTest, UpDownTakesA16BitValueBeforeItsRange) {
  TUpDown updown{&form_, "UpDown"};
  updown.SetRange(0, 999);
  struct Case {
    int set;
    short position;
  } cases[] = {{65541, 5}, {65536 + 1000, 999}, {-1, 0}, {70000, 999}, {32767, 999}, {500, 500}};
  for (const Case& c : cases) {
    updown.SetPosition(c.set);
    EXPECT_EQ(updown.Position(), c.position) << c.set;
  }
}

// Up and Down in the edit beside an up-down move its number by one, as its arrows do; in
// another edit they are the edit's own keys.
TEST_F(RulesTest, ArrowKeysInTheNeighbourEditMoveTheNumber) {
  TEdit number{&form_, "Number"};
  TEdit other{&form_, "Other"};
  TUpDown updown{&form_, "UpDown"};
  number.SetBounds(10, 10, 30, 20);
  other.SetBounds(50, 10, 30, 20);
  updown.SetRange(1, 3);
  updown.Associate = &number;
  updown.OnClick = [this](TObject*, TUDBtnType) { ++raised_; };
  EXPECT_EQ(ArrowKeyTarget(form_, &number), &updown);
  EXPECT_TRUE(PressArrowKey(form_, &number, true));
  EXPECT_EQ(updown.Position(), 2);
  EXPECT_EQ(number.Text(), "2");
  EXPECT_TRUE(PressArrowKey(form_, &number, true));
  EXPECT_TRUE(PressArrowKey(form_, &number, true));  // at the top: stays
  EXPECT_EQ(updown.Position(), 3);
  EXPECT_TRUE(PressArrowKey(form_, &number, false));
  EXPECT_EQ(updown.Position(), 2);
  EXPECT_EQ(raised_, 4);
  EXPECT_FALSE(PressArrowKey(form_, &other, true));
  EXPECT_FALSE(PressArrowKey(form_, nullptr, true));
  EXPECT_EQ(updown.Position(), 2);
  // An edit laid exactly over the neighbour stands in its place.
  other.SetBounds(10, 10, 30, 20);
  EXPECT_TRUE(PressArrowKey(form_, &other, false));
  EXPECT_EQ(updown.Position(), 1);
  other.SetBounds(11, 10, 30, 20);
  EXPECT_FALSE(PressArrowKey(form_, &other, false));
}

TEST_F(RulesTest, FileListWithoutMultipleSelectionKeepsOneEntry) {
  ScopedWorkFolder work;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(work.Path() / name) << "x";
  TFileListBox files{&form_, "Files"};
  files.SetDirectory(Utf8FromPath(work.Path()));
  files.UserSelect({0, 2});
  EXPECT_EQ(files.SelCount(), 1);
  EXPECT_TRUE(files.Selected(2));
  files.SetMultiSelect(true);
  files.UserSelect({0, 2});
  EXPECT_EQ(files.SelCount(), 2);
  files.SetMultiSelect(false);  // back to one: the focused entry stays
  EXPECT_EQ(files.SelCount(), 1);
  EXPECT_TRUE(files.Selected(2));
}

}  // namespace
