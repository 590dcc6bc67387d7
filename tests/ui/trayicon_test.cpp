// The notification-area icon and the global hotkey as the shell sees them: the icon shown with
// its tip while visible, back after the shell makes the area anew, its clicks and its menu; a
// hotkey registered, replaced, refused when another program holds it, and gone with its owner.
#include "ui/trayicon.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "ui/application.h"
#include "ui/globalhotkey.h"
#include "ui/menus.h"

namespace {

class TrayIconTest : public ::testing::Test {
 protected:
  TrayIconTest() { SetApplication(&app_); }
  ~TrayIconTest() override { SetApplication(nullptr); }
  void Mouse(const TTrayIcon& icon, unsigned button) {
    platform_.windows.SendMessage(icon.Window(), kTrayIconMessage, 1, button);
  }
  THeadlessPlatform platform_;
  THeadlessShell& shell_ = platform_.shell;
  TApplication app_{platform_};
  int raised_ = 0;
  TNotifyEvent count_ = [this](TObject*) { ++raised_; };
};

TEST_F(TrayIconTest, TheIconIsThereWhileVisibleWithItsTip) {
  {
    TTrayIcon icon{nullptr, "Tray"};
    icon.SetHint("first");
    EXPECT_TRUE(shell_.icons.empty());  // not visible yet
    icon.SetVisible(true);
    ASSERT_EQ(shell_.icons.size(), 1u);
    EXPECT_TRUE(icon.Shown());
    EXPECT_EQ(shell_.icons.at(icon.Window()), "first");
    icon.SetHint("second");
    EXPECT_EQ(shell_.icons.at(icon.Window()), "second");
    icon.SetVisible(false);
    EXPECT_TRUE(shell_.icons.empty());
    EXPECT_EQ(icon.Window(), 0u);
    icon.SetVisible(true);
    EXPECT_EQ(shell_.icons.at(icon.Window()), "second");
  }
  EXPECT_TRUE(shell_.icons.empty());  // gone with the component
}

TEST_F(TrayIconTest, TheIconComesBackWhenTheShellMakesTheAreaAnew) {
  TTrayIcon icon{nullptr, "Tray"};
  icon.SetHint("tip");
  icon.SetVisible(true);
  shell_.icons.clear();  // Explorer ended; the new one has no icons
  platform_.windows.SendMessage(icon.Window(), THeadlessShell::kTaskbarCreated, 0, 0);
  EXPECT_EQ(shell_.icons.at(icon.Window()), "tip");
}

TEST_F(TrayIconTest, WithoutANotificationAreaTheIconIsNotShownAndNothingFails) {
  shell_.noNotificationArea = true;
  TTrayIcon icon{nullptr, "Tray"};
  icon.SetVisible(true);
  EXPECT_TRUE(icon.Visible());
  EXPECT_FALSE(icon.Shown());
  shell_.noNotificationArea = false;
  platform_.windows.SendMessage(icon.Window(), THeadlessShell::kTaskbarCreated, 0, 0);
  EXPECT_TRUE(icon.Shown());  // an area made later takes it
}

TEST_F(TrayIconTest, TheLeftButtonClicksAndTheRightOneOpensTheMenu) {
  TPopupMenu menu{"TrayMenu"};
  TMenuItem first{"First", "一つ目", &menu.Items};
  TMenuItem second{"Second", "二つ目", &menu.Items};
  int chosen = 0;
  second.OnClick = [&](TObject*) { ++chosen; };
  TTrayIcon icon{nullptr, "Tray"};
  icon.OnClick = count_;
  icon.SetVisible(true);
  Mouse(icon, WM_RBUTTONUP_);  // no menu yet: nothing
  EXPECT_TRUE(shell_.popups.empty());
  icon.PopupMenu = &menu;
  Mouse(icon, WM_LBUTTONUP_);
  EXPECT_EQ(raised_, 1);
  shell_.popupChoices = {"二つ目"};
  Mouse(icon, WM_RBUTTONUP_);
  Mouse(icon, WM_RBUTTONUP_);  // closed without a choice
  EXPECT_EQ(shell_.popups, (std::vector<std::string>{"TrayMenu", "TrayMenu"}));
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(raised_, 1);
  Mouse(icon, 0x0200);  // the mouse moving over it: nothing
  EXPECT_EQ(raised_, 1);
}

TEST_F(TrayIconTest, AHotkeyIsRegisteredReplacedAndRaisesItsEvent) {
  TGlobalHotKey hotKey{nullptr, "HotKey"};
  hotKey.OnHotKey = count_;
  ASSERT_TRUE(hotKey.SetKey(6, 'S'));
  EXPECT_EQ(shell_.hotKeys.at(hotKey.Window()), std::pair(6u, unsigned{'S'}));
  EXPECT_TRUE(shell_.noRepeat.count(hotKey.Window()));  // a held key saves once
  platform_.windows.SendMessage(hotKey.Window(), WM_HOTKEY_, 1, 0);
  platform_.windows.SendMessage(hotKey.Window(), WM_HOTKEY_, 2, 0);  // another id: not ours
  EXPECT_EQ(raised_, 1);
  ASSERT_TRUE(hotKey.SetKey(3, 'S'));
  ASSERT_EQ(shell_.hotKeys.size(), 1u);  // the keys before are given back
  EXPECT_EQ(shell_.hotKeys.begin()->second, std::pair(3u, unsigned{'S'}));
  hotKey.Clear();
  EXPECT_TRUE(shell_.hotKeys.empty());
  EXPECT_FALSE(hotKey.Registered());
}

TEST_F(TrayIconTest, AHotkeyAnotherProgramHoldsIsRefusedAndLeavesNoKey) {
  shell_.heldByOthers.insert({6u, unsigned{'S'}});
  TGlobalHotKey hotKey{nullptr, "HotKey"};
  ASSERT_TRUE(hotKey.SetKey(3, 'S'));
  EXPECT_FALSE(hotKey.SetKey(6, 'S'));
  EXPECT_FALSE(hotKey.Registered());
  EXPECT_EQ(hotKey.Window(), 0u);
  EXPECT_TRUE(shell_.hotKeys.empty());  // nor the keys before
  {
    TGlobalHotKey other{nullptr, "Other"};
    ASSERT_TRUE(other.SetKey(3, 'S'));
  }
  EXPECT_TRUE(shell_.hotKeys.empty());  // given back with their owner
}

}  // namespace
