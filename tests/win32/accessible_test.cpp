// The program's windows as a screen reader asks them (AccessibleObjectFromWindow, as NVDA and
// Narrator do): every control that is not a plain label has a name, its caption or the label
// a person sees beside it.
#include "tests/win32/memotray_windows.h"
// The accessibility interfaces after the program's own headers, which tame the system's macros.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "forms/aboutbox.h"
#include "forms/folder.h"
#include "forms/graph.h"
#include "forms/howto.h"
#include "forms/saveform.h"
#include "forms/textext.h"

namespace {

std::string AccessibleName(HWND h);

class AccessibleTest : public MemotrayWindows {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    MemotrayWindows::SetUp();
    // Wine 8's 64-bit oleacc answers no object at all, not even for a system button
    // (E_NOINTERFACE); its 32-bit one, which the shipped build meets, answers every window.
    if (AccessibleName(HandleOf(start_->ResetNumberButton)) == "<no object>")
      GTEST_SKIP() << "this system's oleacc gives no accessible objects";
  }
  void TearDown() override {
    MemotrayWindows::TearDown();
    CoUninitialize();
  }
};

// The name of the window itself, or "<none>" when the screen reader gets none.
std::string AccessibleName(HWND h) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(h, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))))
    return "<no object>";
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  const HRESULT hr = accessible->get_accName(self, &name);
  std::string result = hr == S_OK && name && *name ? Narrow(name) : "<none>";
  if (name) SysFreeString(name);
  accessible->Release();
  return result;
}

BOOL CALLBACK AddShownControl(HWND h, LPARAM out) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  if (IsWindowVisible(h) && std::wstring(name) != L"Static")
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(h);
  return TRUE;
}

// Every shown window inside `form` that is not a plain label.
std::vector<HWND> ShownControls(HWND form) {
  std::vector<HWND> found;
  EnumChildWindows(form, AddShownControl, reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST_F(AccessibleTest, EveryControlOfTheMainWindowIsNamed) {
  start_->Show();
  const std::pair<TControl*, const char*> names[] = {
      // Named by their captions (the mnemonic's "&" is not read).
      {&start_->CopyBackButton, "コピー(C)"},
      {&start_->ResetNumberButton, "リセット(R)"},
      {&start_->QuitButton, "終了(Q)"},
      {&start_->SaveButton, "保存(S)"},
      {&start_->BigSaveButton, "保存する"},
      {&start_->ViewerFollowsBox, "ビューア"},
      {&start_->AutoSaveBox, "自動保存"},
      {&start_->OverwriteBox, "上書き"},
      {&start_->NumberInNameBox, "連番号"},
      {&start_->KeepSettingsBox, "設定保存"},
      {&start_->FormatChoice, "ファイル形式（拡張子）"},
      {&start_->NumberStyleChoice, "連番形式"},
      {&start_->ToolBar, "メモトレー"},
      // Picture buttons, by their commands.
      {&start_->ToolSaveButton, "保存"},
      {&start_->MakeFolderButton, "フォルダ作成"},
      {&start_->DeleteButton, "ファイル削除"},
      {&start_->ToolCopyBackButton, "コピー"},
      {&start_->ShowHideButton, "起動画面再表示"},
      // By the label beside them, or what they show.
      {&start_->BaseName, "基準文字列"},
      {&start_->NumberEdit, "連番号"},
      {&start_->NumberArrows, "連番号"},
      {&start_->DriveList, "ドライブ"},
      {&start_->FolderList, "フォルダ"},
      {&start_->FileList, "ファイル"},
      {&start_->ClipEmptyIcon, "クリップボード"},
      {&start_->ContentPlaceholder, "コンテンツ"},
      {&start_->ToolBarDock, "ツールバー"},
      {&start_->ToolBarGap, "区切り"},
  };
  for (const auto& [control, name] : names) {
    HWND h = HandleOf(*control);
    ASSERT_NE(h, nullptr) << control->Name;
    EXPECT_EQ(AccessibleName(h), name) << control->Name;
  }
  // Whatever else is shown has a name too: the items of the radio groups.
  for (HWND h : ShownControls(main_))
    EXPECT_NE(AccessibleName(h), "<none>") << ClassOf(h) << " " << GetDlgCtrlID(h);
  // The edit under the number field is not met as a second number field.
  EXPECT_FALSE(IsWindowVisible(HandleOf(start_->UpDownBuddy)));
}

// A named control's object is one COM object: its window interface and its IAccessible give
// the same IUnknown, and it stands for its own window.
TEST_F(AccessibleTest, ANamedControlKeepsItsComIdentity) {
  HWND h = HandleOf(start_->BaseName);
  IAccessible* accessible = nullptr;
  ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(h, OBJID_CLIENT, IID_IAccessible,
                                                   reinterpret_cast<void**>(&accessible))));
  IOleWindow* window = nullptr;
  ASSERT_TRUE(
      SUCCEEDED(accessible->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window))));
  HWND shown = nullptr;
  EXPECT_TRUE(SUCCEEDED(window->GetWindow(&shown)));
  EXPECT_EQ(shown, h);
  IUnknown* viaAccessible = nullptr;
  IUnknown* viaWindow = nullptr;
  accessible->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaAccessible));
  window->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&viaWindow));
  EXPECT_NE(viaAccessible, nullptr);
  EXPECT_EQ(viaAccessible, viaWindow);
  for (IUnknown* u : {viaAccessible, viaWindow})
    if (u) u->Release();
  window->Release();
  accessible->Release();
}

// The pictures and the text shown in their places are named as the places are.
TEST_F(AccessibleTest, TheClipboardIndicatorAndTheContentBoxAreNamedWhateverTheyShow) {
  for (TControl* box :
       std::initializer_list<TControl*>{&start_->ClipPicture, &start_->ClipTextIcon,
                                        &start_->ContentPicture, &start_->ContentText}) {
    const std::string place = box == &start_->ContentPicture || box == &start_->ContentText
                                  ? "コンテンツ"
                                  : "クリップボード";
    EXPECT_EQ(AccessibleName(HandleOf(*box)), place) << box->Name;
  }
}

TEST_F(AccessibleTest, EveryControlOfTheOtherWindowsIsNamed) {
  for (TForm* form : std::initializer_list<TForm*>{Folder, Graph, TextExt, HowTo, AboutBox, Save}) {
    form->Show();
    Pump();
    for (HWND h : ShownControls(HandleOf(*form)))
      EXPECT_NE(AccessibleName(h), "<none>")
          << form->Name << ": " << ClassOf(h) << " " << GetDlgCtrlID(h) << " " << Text(h);
    form->Hide();
  }
}

}  // namespace
