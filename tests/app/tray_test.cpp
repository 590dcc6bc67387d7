// The notification-area icon of the main window, its menu, staying there when the window is
// closed or minimised, and the hotkey that saves the clipboard.
#include <filesystem>
#include <fstream>

#include "app/hotkey.h"
#include "imaging/bitmap.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

class TrayTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->Show();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  TTrayIcon& Icon() { return start_->TrayIcon; }
  std::string Tip() { return platform_.shell.icons.at(Icon().Window()); }
  void Mouse(unsigned button) {
    platform_.windows.SendMessage(Icon().Window(), kTrayIconMessage, 1, button);
  }
  void Choose(const std::string& caption) {
    platform_.shell.popupChoices = {caption};
    Mouse(WM_RBUTTONUP_);
  }
  void PressHotKey() {
    ASSERT_TRUE(start_->HotKey.Registered());
    platform_.windows.SendMessage(start_->HotKey.Window(), WM_HOTKEY_, 1, 0);
  }
  bool Shown() { return start_->Showing() && start_->State.mainShown; }
  std::vector<std::string> HotKeyCaptions() {
    std::vector<std::string> captions;
    for (TMenuItem* item : start_->HotKeyMenu.Items()) captions.push_back(item->Caption());
    return captions;
  }
  void ChooseHotKey(const std::string& caption) {
    for (TMenuItem* item : start_->HotKeyMenu.Items())
      if (item->Caption() == caption) return item->UserClick();
    FAIL() << caption;
  }
  static constexpr std::pair<unsigned, unsigned> kCtrlShiftS{THotKey::kControl | THotKey::kShift,
                                                             'S'};
};

TEST_F(TrayTest, TheIconIsThereWithTheNextFilesNameAndGoesWithTheProgram) {
  ASSERT_EQ(platform_.shell.icons.size(), 1u);
  EXPECT_EQ(Tip(), "メモトレー MEMOTRAY\nmemo00.jpg");
  start_->NumberEdit.UserSetText("07");
  EXPECT_EQ(Tip(), "メモトレー MEMOTRAY\nmemo07.jpg");
  Restart();
  EXPECT_EQ(platform_.shell.icons.size(), 1u);  // the one before went with its program
  start_->Quit.UserClick();
  app_.reset();
  EXPECT_TRUE(platform_.shell.icons.empty());
}

TEST_F(TrayTest, AClickHidesTheShownWindowAndShowsTheHiddenOne) {
  Mouse(WM_LBUTTONUP_);
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(start_->State.mainShown);
  EXPECT_FALSE(platform_.terminated);
  Mouse(WM_LBUTTONUP_);
  EXPECT_TRUE(Shown());
}

TEST_F(TrayTest, TheMenusCommandsAct) {
  std::vector<std::string> captions;
  for (TMenuItem* item : start_->TrayMenu.Items.Items()) captions.push_back(item->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"今すぐ保存", "自動保存", "保存先を開く",
                                                "ウィンドウを表示", "終了"}));
  // Save now, as the save button does.
  platform_.clipboard.OtherProgramCopies(TBitmap(4, 3, 24), {});
  Choose("今すぐ保存");
  EXPECT_TRUE(std::filesystem::exists(folder_ / "memo00.jpg"));
  // Automatic saving follows the box, and the box the menu.
  EXPECT_FALSE(start_->TrayAutoSave.Checked());
  Choose("自動保存");
  EXPECT_TRUE(start_->State.autoSave);
  EXPECT_TRUE(start_->AutoSaveBox.Checked());
  EXPECT_EQ(start_->AutoSaveSign.Caption(), "自動保存");
  start_->AutoSaveBox.UserClick();
  EXPECT_FALSE(start_->TrayAutoSave.Checked());
  start_->AutoSaveBox.UserClick();
  EXPECT_TRUE(start_->TrayAutoSave.Checked());
  // The folder, with the file saved last.
  Choose("保存先を開く");
  ASSERT_EQ(platform_.fileManager.size(), 1u);
  EXPECT_EQ(platform_.fileManager[0].second, Utf8FromPath(folder_ / "memo00.jpg"));
  // The window, hidden, shown again.
  Mouse(WM_LBUTTONUP_);
  Choose("ウィンドウを表示");
  EXPECT_TRUE(Shown());
  EXPECT_EQ(platform_.shell.popups.size(), 4u);
  EXPECT_TRUE(TakeMessages().empty());
  // The end, also while the program stays in the notification area.
  start_->StayInTray.UserClick();
  Choose("終了");
  EXPECT_TRUE(platform_.terminated);
}

// Off by default, closing ends the program as always; on, the close box and minimising hide the
// window into the icon, and the commands that end the program still end it.
TEST_F(TrayTest, StayingInTheNotificationArea) {
  EXPECT_EQ(start_->StayInTray.Caption(), "閉じても通知領域に常駐");
  EXPECT_FALSE(start_->StayInTray.Checked());
  start_->UserMinimize();
  EXPECT_TRUE(Shown());  // minimised as any window
  start_->StayInTray.UserClick();
  EXPECT_TRUE(start_->StayInTray.Checked());
  start_->UserCloseBox();
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(platform_.terminated);
  EXPECT_EQ(platform_.shell.icons.size(), 1u);
  Mouse(WM_LBUTTONUP_);
  start_->UserMinimize();
  EXPECT_FALSE(start_->Showing());
  EXPECT_FALSE(platform_.terminated);
  Mouse(WM_LBUTTONUP_);
  EXPECT_TRUE(Shown());
  start_->Quit.UserClick();
  EXPECT_TRUE(platform_.terminated);
}

TEST_F(TrayTest, WithoutANotificationAreaTheCloseBoxStillEndsTheProgram) {
  platform_.shell.noNotificationArea = true;
  Restart();
  start_->Show();
  start_->StayInTray.UserClick();
  start_->UserMinimize();
  EXPECT_TRUE(start_->Showing());
  start_->UserCloseBox();
  EXPECT_TRUE(platform_.terminated);
}

TEST_F(TrayTest, TheHotkeySavesTheClipboardWithoutShowingTheWindow) {
  EXPECT_EQ(HotKeyCaptions(),
            (std::vector<std::string>{"なし", "Ctrl+Shift+S", "Ctrl+Alt+S", "Ctrl+Shift+M",
                                      "Ctrl+Alt+F12", "Ctrl+Shift+F12"}));
  EXPECT_TRUE(start_->NoHotKey.Checked());
  EXPECT_TRUE(platform_.shell.hotKeys.empty());  // none by default
  ChooseHotKey("Ctrl+Shift+S");
  EXPECT_TRUE(start_->HotKeyMenu.Items()[1]->Checked());
  EXPECT_FALSE(start_->NoHotKey.Checked());
  EXPECT_EQ(platform_.shell.hotKeys.begin()->second, kCtrlShiftS);
  Mouse(WM_LBUTTONUP_);  // hidden
  platform_.clipboard.OtherProgramCopies(TBitmap(4, 3, 24), {});
  PressHotKey();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "memo00.jpg"));
  EXPECT_FALSE(start_->Showing());
  ChooseHotKey("なし");
  EXPECT_TRUE(platform_.shell.hotKeys.empty());
  EXPECT_FALSE(start_->HotKey.Registered());
}

TEST_F(TrayTest, AHotkeyAnotherProgramHoldsIsSaidOnceAndKeptForTheNextStart) {
  platform_.shell.heldByOthers.insert(kCtrlShiftS);
  ChooseHotKey("Ctrl+Shift+S");
  EXPECT_EQ(TakeMessages(),
            (std::vector<std::string>{"Ctrl+Shift+S は他のプログラムが使用中です"}));
  EXPECT_FALSE(start_->HotKey.Registered());
  EXPECT_TRUE(start_->HotKeyMenu.Items()[1]->Checked());  // still the choice
  ChooseHotKey("Ctrl+Shift+S");
  EXPECT_TRUE(TakeMessages().empty());
  // Another choice is taken; the held one chosen again is said again, once.
  ChooseHotKey("Ctrl+Alt+S");
  EXPECT_TRUE(start_->HotKey.Registered());
  ChooseHotKey("Ctrl+Shift+S");
  EXPECT_EQ(TakeMessages().size(), 1u);
  // Kept: the next start takes it when the other program has let it go.
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  platform_.shell.heldByOthers.clear();
  Restart();
  EXPECT_TRUE(start_->HotKey.Registered());
  EXPECT_EQ(platform_.shell.hotKeys.begin()->second, kCtrlShiftS);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(TrayTest, TheOptionsAreKeptInTheSettingsFile) {
  start_->StayInTray.UserClick();
  ChooseHotKey("Ctrl+Alt+F12");
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  Restart();
  EXPECT_TRUE(start_->StayInTray.Checked());
  EXPECT_TRUE(start_->HotKeyMenu.Items()[4]->Checked());
  EXPECT_EQ(start_->State.hotKey, 0x3007B);
  // Back to the defaults: the file is the seventeen lines again.
  start_->StayInTray.UserClick();
  ChooseHotKey("なし");
  start_->Quit.UserClick();
  std::ifstream ini(folder_ / "memotray.ini");
  int lines = 0;
  for (std::string line; std::getline(ini, line);) ++lines;
  EXPECT_EQ(lines, 17);
}

}  // namespace
