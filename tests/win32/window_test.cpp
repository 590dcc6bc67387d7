// The real windows of the program under Wine: the main window's frame, controls and menus as
// native objects, user input through them reaching the handlers, and no echo of the model's
// own changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/forms_create.h"
#include "app/start.h"
#include "forms/folder.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_stdpeers.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_windows.h"
#include "tests/win32/memotray_windows.h"
#include "ui/application.h"

namespace {

using WindowTest = MemotrayWindows;

TEST_F(WindowTest, MainWindowFrame) {
  ASSERT_NE(main_, nullptr);
  EXPECT_EQ(Text(main_), std::string("メモトレー　MEMOTRAY Ver") + kVersion);
  RECT client{};
  GetClientRect(main_, &client);
  EXPECT_EQ(client.right, 475);
  EXPECT_EQ(client.bottom, 386);
  const LONG_PTR style = GetWindowLongPtrW(main_, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);  // a fixed border
  EXPECT_TRUE(style & WS_CAPTION);
}

struct Expected {
  const char* name;
  const char* windowClass;
  const char* text;
  int left, top, width, height;
};

TEST_F(WindowTest, ControlsAreNativeWindowsAtTheirPlaces) {
  const Expected controls[] = {
      {"EdFname", "Edit", "", 312, 275, 101, 21},
      {"EdNumber", "Edit", "00", 412, 275, 33, 21},
      {"BtnCopy", "Button", "コピー(&C)", 312, 307, 75, 25},
      {"BtnReset", "Button", "リセット(&R)", 312, 338, 75, 25},
      {"Button3", "Button", "終了(&Q)", 392, 338, 75, 25},
      {"CBView", "Button", "ビューア", 308, 126, 73, 17},
      {"CBSave", "Button", "設定保存", 391, 365, 79, 17},
      {"RadioGroup1", "Button", "ファイル形式（拡張子）", 304, 160, 169, 57},
      {"FileListBox1", "ListBox", "", 168, 160, 129, 217},
      {"DirectoryListBox1", "ListBox", "", 8, 160, 153, 217},
      {"UpDown1", "msctls_updown32", "", 445, 275, 15, 21},
      {"Label4", "Static", "ファイル名", 8, 112, -1, 13},
      {"PbSave", "MemotrayWindow", "保存(&S)", 392, 307, 75, 25},  // text for screen readers
      {"Image1", "MemotrayWindow", "", 315, 46, 73, 73},
  };
  for (const Expected& e : controls) {
    const auto it = std::find_if(start_->Controls().begin(), start_->Controls().end(),
                                 [&](TControl* c) { return c->Name == e.name; });
    ASSERT_NE(it, start_->Controls().end()) << e.name;
    HWND h = HandleOf(**it);
    ASSERT_NE(h, nullptr) << e.name;
    EXPECT_EQ(GetParent(h), main_) << e.name;
    EXPECT_STRCASEEQ(ClassOf(h).c_str(), e.windowClass) << e.name;
    if (*e.text) {
      EXPECT_EQ(Text(h), e.text) << e.name;
    }
    const RECT r = Placement(h);
    EXPECT_EQ(r.left, e.left) << e.name;
    EXPECT_EQ(r.top, e.top) << e.name;
    if (e.width >= 0) {
      EXPECT_EQ(r.right - r.left, e.width) << e.name;
    }
    EXPECT_EQ(r.bottom - r.top, e.height) << e.name;
  }
  EXPECT_FALSE(IsWindowVisible(HandleOf(start_->ContentText)));
  EXPECT_EQ(SendMessageW(HandleOf(start_->OverwriteBox), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(HandleOf(start_->KeepSettingsBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(HandleOf(start_->SaveButton)));
}

// Every picture button is named by its window text, as a screen reader asks it: its caption,
// or the command's name (its hint) when it paints a picture only.
TEST_F(WindowTest, EveryPictureButtonIsNamedByItsWindowText) {
  const std::pair<TControl*, const char*> buttons[] = {
      {&start_->BigSaveButton, "保存する"},       {&start_->SaveButton, "保存(&S)"},
      {&start_->ToolSaveButton, "保存"},          {&start_->MakeFolderButton, "フォルダ作成"},
      {&start_->DeleteButton, "ファイル削除"},    {&start_->ToolCopyBackButton, "コピー"},
      {&start_->ShowHideButton, "起動画面再表示"}};
  for (const auto& [button, name] : buttons) {
    HWND h = HandleOf(*button);
    ASSERT_NE(h, nullptr) << button->Name;
    EXPECT_EQ(Text(h), name) << button->Name;
  }
}

TEST_F(WindowTest, MenusCarryTheirCaptionsAndStates) {
  HMENU bar = GetMenu(main_);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 5);
  const char* titles[] = {"ファイル(&F)", "編集(&E)", "表示(&D)", "オプション(&O)", "ヘルプ(&H)"};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
    EXPECT_EQ(Narrow(text), titles[i]);
  }
  HMENU file = GetSubMenu(bar, 0);
  wchar_t first[64] = {};
  GetMenuStringW(file, 0, first, 64, MF_BYPOSITION);
  EXPECT_EQ(Narrow(first), "大文字ファイル名");
  HMENU target = GetSubMenu(file, 2);
  ASSERT_NE(target, nullptr);
  EXPECT_TRUE(GetMenuState(target, 0, MF_BYPOSITION) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(target, 1, MF_BYPOSITION) & MF_CHECKED);
  HMENU show = GetSubMenu(bar, 2);
  EXPECT_EQ(GetMenuItemCount(show), 2);  // the real-size item is hidden
  EXPECT_TRUE(GetMenuState(show, 1, MF_BYPOSITION) & MF_GRAYED);
}

// A person clicking a push button twice in quick succession makes a double click of the second
// press: it is a click as well, as the system's own push buttons take it.
TEST_F(WindowTest, APushButtonPressedTwiceQuicklyIsClickedTwice) {
  int clicks = 0;
  start_->ResetNumberButton.OnClick = [&](TObject*) { ++clicks; };
  HWND button = HandleOf(start_->ResetNumberButton);
  const LPARAM inside = MAKELPARAM(5, 5);
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  SendMessageW(button, WM_LBUTTONUP, 0, inside);
  SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
  SendMessageW(button, WM_LBUTTONUP, 0, inside);
  Pump();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WindowTest, TypedTextAndClicksReachTheHandlers) {
  HWND number = HandleOf(start_->NumberEdit);
  SendMessageW(number, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5"));
  EXPECT_EQ(start_->NumberEdit.Text(), "5");
  EXPECT_EQ(start_->NextFileName.Caption(), "5.jpg");
  EXPECT_EQ(Text(HandleOf(start_->NextFileName)), "5.jpg");
  // Typed into the edit a character at a time, as the keyboard does.
  HWND name = HandleOf(start_->BaseName);
  for (wchar_t c : std::wstring(L"メモ")) SendMessageW(name, WM_CHAR, c, 1);
  EXPECT_EQ(start_->BaseName.Text(), "メモ");
  EXPECT_EQ(start_->NextFileName.Caption(), "メモ5.jpg");
  SendMessageW(HandleOf(start_->ResetNumberButton), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(start_->NumberEdit.Text(), "00");
  EXPECT_EQ(Text(number), "00");
  SendMessageW(HandleOf(start_->OverwriteBox), BM_CLICK, 0, 0);
  EXPECT_FALSE(start_->OverwriteBox.Checked());
  EXPECT_EQ(SendMessageW(HandleOf(start_->OverwriteBox), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // A radio button of the format group.
  int clicks = 0;
  const TNotifyEvent formatClick = start_->FormatChoice.OnClick;
  start_->FormatChoice.OnClick = [&](TObject* s) {
    ++clicks;
    formatClick(s);
  };
  HWND bmp = nullptr;
  for (HWND h = GetWindow(main_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (Text(h) == "bmp") bmp = h;
  ASSERT_NE(bmp, nullptr);
  SendMessageW(bmp, BM_CLICK, 0, 0);
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(start_->NextFileName.Caption(), "メモ00.bmp");
}

// Another program finds a control by the id its name gives (the end-to-end tests do): every
// control of the main window has its name's id, and no two names share one.
TEST_F(WindowTest, EachControlHasTheIdOfItsName) {
  std::map<WORD, std::string> names;
  std::vector<const TControl*> pending{start_};
  while (!pending.empty()) {
    const TControl* c = pending.back();
    pending.pop_back();
    for (const TControl* child : c->Controls()) pending.push_back(child);
    if (c == start_ || !c->Peer()) continue;
    const HWND h = HandleOf(*c);
    if (!h) continue;
    const WORD id = ControlIdOfName(c->Name);
    EXPECT_EQ(GetDlgCtrlID(h), id) << c->Name;
    const auto [at, added] = names.emplace(id, c->Name);
    EXPECT_TRUE(added || at->second == c->Name) << c->Name << " and " << at->second;
  }
  EXPECT_GT(names.size(), 30u);
}

TEST_F(WindowTest, UpDownArrowsMoveTheNumber) {
  HWND updown = HandleOf(start_->NumberArrows);
  RECT r{};
  GetClientRect(updown, &r);
  const LPARAM upper = MAKELPARAM(r.right / 2, r.bottom / 4);
  SendMessageW(updown, WM_LBUTTONDOWN, MK_LBUTTON, upper);
  SendMessageW(updown, WM_LBUTTONUP, 0, upper);
  Pump();
  EXPECT_EQ(start_->State.number, 1);
  EXPECT_EQ(Text(HandleOf(start_->NumberEdit)), "01");
}

// A value the program sets reaches the native control and comes back from it as no input.
TEST_F(WindowTest, ProgramChangesAreNotEchoedAsInput) {
  int changes = 0;
  start_->BaseName.OnChange = [&](TObject*) { ++changes; };
  start_->BaseName.SetText("abc");
  Pump();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Text(HandleOf(start_->BaseName)), "abc");
  int checks = 0;
  start_->ViewerFollowsBox.OnClick = [&](TObject*) { ++checks; };
  start_->ViewerFollowsBox.SetChecked(true);
  Pump();
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(SendMessageW(HandleOf(start_->ViewerFollowsBox), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(WindowTest, PictureButtonClicksWhilePressed) {
  HWND button = HandleOf(start_->BigSaveButton);
  std::vector<TBevelCut> seen;
  start_->BigSaveButton.OnClick = [&](TObject*) {
    seen.push_back(start_->BigSaveButton.BevelOuter());
  };
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCapture(), button);
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(seen, std::vector<TBevelCut>{TBevelCut::bvLowered});
  EXPECT_EQ(start_->BigSaveButton.BevelOuter(), TBevelCut::bvRaised);
  EXPECT_NE(GetCapture(), button);
}

TEST_F(WindowTest, TabAndMnemonicsWorkOnTheRealWindows) {
  ShowWindow(main_, SW_SHOW);
  SetForegroundWindow(main_);
  HWND name = HandleOf(start_->BaseName);
  SetFocus(name);
  ASSERT_EQ(GetFocus(), name);
  auto key = [&](UINT message, WPARAM code) {
    MSG msg{GetFocus(), message, code, 0, 0, {}};
    return TranslateKeyboard(msg);
  };
  EXPECT_TRUE(key(WM_KEYDOWN, VK_TAB));
  EXPECT_EQ(GetFocus(), HandleOf(start_->NumberEdit));
  SetFocus(HandleOf(start_->OverwriteBox));
  EXPECT_TRUE(key(WM_KEYDOWN, VK_TAB));  // the format group: its checked radio button
  EXPECT_EQ(PeerOfWindow(GetFocus()), start_->FormatChoice.Peer());
  EXPECT_NE(GetFocus(), HandleOf(start_->FormatChoice));
  start_->NumberEdit.SetText("5");
  EXPECT_TRUE(key(WM_SYSCHAR, 'r'));
  EXPECT_EQ(start_->NumberEdit.Text(), "00");
  EXPECT_FALSE(key(WM_SYSCHAR, 'f'));  // left to the menu bar
  // Up and Down in the number field move the number, as the up-down beside it does.
  SetFocus(HandleOf(start_->NumberEdit));
  EXPECT_TRUE(key(WM_KEYDOWN, VK_UP));
  EXPECT_TRUE(key(WM_KEYDOWN, VK_UP));
  EXPECT_TRUE(key(WM_KEYDOWN, VK_DOWN));
  EXPECT_EQ(start_->State.number, 1);
  EXPECT_EQ(Text(HandleOf(start_->NumberEdit)), "01");
  SetFocus(HandleOf(start_->BaseName));
  EXPECT_FALSE(key(WM_KEYDOWN, VK_UP));  // the name field's own key
}

// Tab from the first control visits every enabled one in the order of the layout and comes
// back; Enter and Space press a focused picture button, which shows its focus.
TEST_F(WindowTest, TabVisitsEveryEnabledControlInLayoutOrder) {
  start_->BaseName.UserSetText("memo");  // the save button takes clicks
  start_->Show();
  SetForegroundWindow(main_);
  Pump();
  const std::vector<TControl*> expected = {
      &start_->BigSaveButton,   &start_->DriveList,         &start_->FolderList,
      &start_->FileList,        &start_->ViewerFollowsBox,  &start_->AutoSaveBox,
      &start_->OverwriteBox,    &start_->FormatChoice,      &start_->NumberStyleChoice,
      &start_->NumberInNameBox, &start_->BaseName,          &start_->NumberEdit,
      &start_->SaveButton,      &start_->ResetNumberButton, &start_->QuitButton,
      &start_->KeepSettingsBox, &start_->BigSaveButton};
  ASSERT_EQ(GetFocus(), HandleOf(start_->BigSaveButton));  // the first takes the focus when shown
  std::vector<TControl*> visited;
  for (std::size_t i = 1; i < expected.size(); ++i) {
    MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    ASSERT_TRUE(TranslateKeyboard(msg));
    TWin32Peer* peer = PeerOfWindow(GetFocus());
    ASSERT_NE(peer, nullptr) << i;
    visited.push_back(&peer->Control());
  }
  EXPECT_EQ(visited, std::vector<TControl*>(expected.begin() + 1, expected.end()));
  int clicks = 0;
  start_->BigSaveButton.OnClick = [&](TObject*) { ++clicks; };
  ASSERT_EQ(GetFocus(), HandleOf(start_->BigSaveButton));
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(GetFocus(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(clicks, 2);
  // A held key: its repeats (the previous-state bit set) press nothing more.
  constexpr LPARAM kRepeat = LPARAM{1} << 30 | 1;
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, kRepeat);
  SendMessageW(GetFocus(), WM_KEYDOWN, VK_SPACE, kRepeat);
  EXPECT_EQ(clicks, 2);
}

// What the timer below saw while the dialog was up, and which of its buttons it pressed.
struct DialogVisit {
  HWND main = nullptr;
  HWND cancel = nullptr;
  bool dialogVisible = false;
  bool mainEnabled = true;
  bool done = false;
};
DialogVisit visit;

void CALLBACK PressCancel(HWND, UINT, UINT_PTR id, DWORD) {
  if (visit.done) return;
  visit.done = true;
  KillTimer(nullptr, id);
  visit.dialogVisible = IsWindowVisible(GetParent(visit.cancel));
  visit.mainEnabled = IsWindowEnabled(visit.main);
  SendMessageW(visit.cancel, BM_CLICK, 0, 0);
}

TEST_F(WindowTest, SubFolderDialogIsModalForReal) {
  visit = {};
  visit.main = main_;
  visit.cancel = HandleOf(Folder->CancelButton);
  ShowWindow(main_, SW_SHOW);
  // The person at the dialog: once the nested loop runs, look, then press Cancel.
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, PressCancel);
  ASSERT_NE(timer, 0u);
  start_->FolderListMakeFolder.OnClick(&start_->FolderListMakeFolder);
  EXPECT_TRUE(visit.done);
  EXPECT_TRUE(visit.dialogVisible);
  EXPECT_FALSE(visit.mainEnabled);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_FALSE(IsWindowVisible(HandleOf(*Folder)));
  EXPECT_FALSE(Folder->Accepted);
  EXPECT_EQ(Text(HandleOf(Folder->ParentFolder)), start_->DestinationFolder.Caption());
}

// The lists read a folder in one pass of the system's search, with the kinds of the entries.
TEST_F(WindowTest, FoldersAreListedWithTheirKinds) {
  const std::filesystem::path dir = work_->Path() / "listed";
  std::filesystem::create_directories(dir / "sub");
  for (const char* name : {"a.txt", "\xE3\x83\xA1\xE3\x83\xA2.png"})  // メモ.png
    std::ofstream(dir / std::filesystem::u8path(name)) << "x";
  std::vector<std::string> seen;
  for (const auto& entry : platform_.ListFolder(Narrow(dir.wstring())))
    seen.push_back(entry.name + (entry.folder ? "/" : ""));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "sub/", "\xE3\x83\xA1\xE3\x83\xA2.png"}));
  EXPECT_TRUE(platform_.ListFolder(Narrow((dir / "none").wstring())).empty());
}

}  // namespace
