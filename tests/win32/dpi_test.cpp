// The windows at the display's scale: every control at its design place and size times
// DPI / 96, its font scaled the same way, and the main window's client area whole however many
// lines its menu bar takes. Run once at the prefix's 96 DPI and once at 144 (scripts/test sets
// LogPixels and MEMOTRAY_EXPECT_DPI for that run).
#include <cstdlib>
#include <string>

#include "forms/graph.h"
#include "platform/win32/win32_dpi.h"
#include "tests/win32/memotray_windows.h"

namespace {

class DpiTest : public MemotrayWindows {
 protected:
  UINT Dpi() const { return DpiOf(main_); }
  int S(int v) const { return ScaleForDpi(v, Dpi()); }
};

TEST_F(DpiTest, TheDisplayIsAtTheExpectedScale) {
  const char* expected = std::getenv("MEMOTRAY_EXPECT_DPI");
  EXPECT_EQ(Dpi(), expected ? static_cast<UINT>(std::atoi(expected)) : 96u);
}

TEST_F(DpiTest, ControlsLandAtTheirScaledPlacesAndSizes) {
  struct Case {
    TControl& control;
    int left, top, width, height;
    bool ownWidth;  // a label sizes itself to its text
  };
  const Case cases[] = {
      {start_->ToolBarDock, 0, 0, 475, 27, false},
      {start_->ToolBar, 9, 0, 458, 23, false},
      {start_->ShowHideButton, 0, 0, 21, 21, false},
      {start_->ToolSaveButton, 89, 0, 21, 21, false},
      {start_->ProgramName, 8, 40, 0, 21, true},
      {start_->BigSaveButton, 403, 50, 64, 64, false},
      {start_->ContentPicture, 315, 46, 73, 73, false},
      {start_->FolderList, 8, 160, 153, 217, false},
      {start_->FileList, 168, 160, 129, 217, false},
      {start_->ViewerFollowsBox, 308, 126, 73, 17, false},
      {start_->BaseName, 312, 275, 101, 21, false},
      {start_->CopyBackButton, 312, 307, 75, 25, false},
      {start_->QuitButton, 392, 338, 75, 25, false},
      {start_->KeepSettingsBox, 391, 365, 79, 17, false},
      {Graph->PictureScroller, 16, 40, 600, 600, false},
      {Graph->SizeButton, 376, 659, 75, 25, false},
  };
  for (const Case& c : cases) {
    const RECT r = Placement(HandleOf(c.control));
    EXPECT_EQ(r.left, S(c.left)) << c.control.Name;
    EXPECT_EQ(r.top, S(c.top)) << c.control.Name;
    if (!c.ownWidth) {
      EXPECT_EQ(r.right - r.left, S(c.width)) << c.control.Name;
    }
    EXPECT_EQ(r.bottom - r.top, S(c.height)) << c.control.Name;
  }
}

TEST_F(DpiTest, FontsAreScaled) {
  for (TControl* c :
       {static_cast<TControl*>(&start_->BaseName), static_cast<TControl*>(&start_->CopyBackButton),
        static_cast<TControl*>(&start_->ProgramName), static_cast<TControl*>(&Graph->TextView)}) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(HandleOf(*c), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << c->Name;
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -S(c->Font().Height)) << c->Name;
  }
}

TEST_F(DpiTest, TheMainWindowsClientAreaIsWholeUnderItsMenuBar) {
  RECT client{};
  GetClientRect(main_, &client);
  EXPECT_EQ(client.right, S(475));
  EXPECT_EQ(client.bottom, S(386));
  // The bottom row lies inside the client area.
  const RECT quit = Placement(HandleOf(start_->KeepSettingsBox));
  EXPECT_LE(quit.bottom, client.bottom);
}

// Moved to a monitor of another scale, the system suggests a rectangle: the window goes there
// with its client area whole at the DPI it now has, and its controls laid out again.
TEST_F(DpiTest, AChangeOfScaleLaysTheWindowOutAgain) {
  const RECT suggested{40, 30, 40 + S(300), 30 + S(200)};
  SendMessageW(main_, WM_DPICHANGED, MAKEWPARAM(Dpi(), Dpi()),
               reinterpret_cast<LPARAM>(&suggested));
  RECT outer{}, client{};
  GetWindowRect(main_, &outer);
  GetClientRect(main_, &client);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 30);
  EXPECT_EQ(client.right, S(475));
  EXPECT_EQ(client.bottom, S(386));
  EXPECT_EQ(Placement(HandleOf(start_->CopyBackButton)).left, S(312));
}

}  // namespace
