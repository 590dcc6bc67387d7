// The notification-area icon and the global hotkey on the real shell under Wine: the icon is
// there while visible and gone after; keys another program holds are refused and taken once
// they are free.
#include <gtest/gtest.h>

#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_windows.h"
#include "ui/application.h"
#include "ui/globalhotkey.h"
#include "ui/trayicon.h"
// The shell's declarations after the program's own headers, which tame the system's macros.
#include <shellapi.h>

namespace {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() { SetApplication(&app_); }
  ~ShellTest() override { SetApplication(nullptr); }
  TWin32Platform platform_;
  TApplication app_{platform_};
};

// Whether the shell has an icon of this window: only an icon that is there can be changed.
bool ShellHasIcon(THandle window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = reinterpret_cast<HWND>(window);
  data.uID = 1;
  data.uFlags = NIF_TIP;
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

TEST_F(ShellTest, TheIconIsInTheNotificationAreaWhileVisible) {
  TTrayIcon icon{nullptr, "Tray"};
  icon.SetHint("メモトレー MEMOTRAY\nmemo00.png");
  icon.SetVisible(true);
  ASSERT_TRUE(icon.Shown());
  const THandle window = icon.Window();
  EXPECT_TRUE(ShellHasIcon(window));
  icon.SetHint(std::string(200, 'x'));  // longer than the shell's room: cut, still shown
  EXPECT_TRUE(icon.Shown());
  icon.SetVisible(false);
  EXPECT_FALSE(ShellHasIcon(window));
}

TEST_F(ShellTest, KeysAnotherWindowHoldsAreRefusedUntilFree) {
  constexpr unsigned kCtrlShift = MOD_CONTROL | MOD_SHIFT;
  HWND other = CreateWindowExW(0, L"STATIC", L"holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(RegisterHotKey(other, 7, kCtrlShift, VK_F11));
  TGlobalHotKey hotKey{nullptr, "HotKey"};
  EXPECT_FALSE(hotKey.SetKey(kCtrlShift, VK_F11));
  EXPECT_FALSE(hotKey.Registered());
  UnregisterHotKey(other, 7);
  EXPECT_TRUE(hotKey.SetKey(kCtrlShift, VK_F11));
  EXPECT_FALSE(RegisterHotKey(other, 7, kCtrlShift, VK_F11));  // ours now
  hotKey.Clear();
  EXPECT_TRUE(RegisterHotKey(other, 7, kCtrlShift, VK_F11));  // given back
  UnregisterHotKey(other, 7);
  DestroyWindow(other);
}

}  // namespace
