// The tool bar dragged out of the cool bar and back with real mouse input, the main window
// hidden and shown from the floating bar, and the viewer's and help window's native windows.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "forms/graph.h"
#include "forms/howto.h"
#include "platform/win32/win32_toolbarpeer.h"
#include "png/pngobject.h"
#include "tests/win32/memotray_windows.h"
#include "ui/paths.h"

namespace {

// One step of the mouse: move to a screen point, then press, release or neither.
struct MouseStep {
  POINT at;
  enum { kMove, kDown, kUp } what = kMove;
};

void Send(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}

class DockingTest : public MemotrayWindows {
 protected:
  void SetUp() override {
    MemotrayWindows::SetUp();
    start_->Show();
    SetForegroundWindow(main_);
    PumpFor(300);
  }
  // The steps run in a thread of their own, as a person's hand would, while this thread runs the
  // program's messages (also the system's own loop while a window is moved by its title bar).
  void Drag(const std::vector<MouseStep>& steps) {
    std::atomic<bool> done = false;
    std::thread hand([&] {
      for (const MouseStep& s : steps) {
        SetCursorPos(s.at.x, s.at.y);
        Send(MOUSEEVENTF_MOVE);  // no relative motion: tells the system the pointer is here
        if (s.what == MouseStep::kDown) Send(MOUSEEVENTF_LEFTDOWN);
        if (s.what == MouseStep::kUp) Send(MOUSEEVENTF_LEFTUP);
        Sleep(120);
      }
      done = true;
    });
    while (!done) PumpFor(20);
    hand.join();
    PumpFor(300);
  }
  // The picture as a PNG file of the folder, chosen in the list and opened in the viewer.
  void OpenInViewer(const TBitmap& picture) {
    TPNGObject png;
    png.Assign(picture);
    png.SaveToFile(Utf8FromPath(std::filesystem::current_path() / "big.png"));
    start_->FormatChoice.UserSelect(1);
    start_->FileList.Update();
    start_->FileList.UserSelect({0});
    start_->ContentPicture.UserClick();
  }
  static void PumpFor(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    while (static_cast<int>(end - GetTickCount()) > 0) {
      Pump();
      Sleep(10);
    }
  }
  static POINT OnScreen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  static POINT Offset(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }
  static SIZE ClientSize(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return SIZE{r.right, r.bottom};
  }
  HWND Bar() const { return HandleOf(start_->ToolBar); }
  HWND CoolBar() const { return HandleOf(start_->ToolBarDock); }
  bool PbBtn6On() const { return IsWindowEnabled(HandleOf(start_->ShowHideButton)); }
  // The tool bar taken at its free area and let go at `to` on the screen.
  void DragBarOut(POINT to) {
    const POINT from = OnScreen(Bar(), 300, 10);
    Drag({{from},
          {from, MouseStep::kDown},
          {Offset(from, 12, 12)},
          {Offset(to, -20, -20)},
          {to},
          {to, MouseStep::kUp}});
  }
};

TEST_F(DockingTest, TheBarIsDraggedOutAndBackWithTheMouse) {
  ASSERT_EQ(GetParent(Bar()), CoolBar());
  EXPECT_FALSE(PbBtn6On());
  DragBarOut(POINT{200, 700});
  ASSERT_TRUE(start_->ToolBar.Floating());
  HWND floating = FloatingWindowOf(start_->ToolBar);
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(IsWindowVisible(floating));
  EXPECT_EQ(Text(floating), "メモトレー");
  EXPECT_EQ(GetParent(Bar()), floating);
  EXPECT_EQ(ClientSize(floating).cx, 110);
  EXPECT_EQ(ClientSize(floating).cy, 23);
  EXPECT_TRUE(GetWindowLongW(floating, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(PbBtn6On());
  EXPECT_TRUE(start_->HideWindow.Enabled());
  RECT frame{};
  GetWindowRect(floating, &frame);
  // The pointer that let go lies on the floating bar.
  EXPECT_TRUE(PtInRect(&frame, POINT{200, 700}));

  // Back by its title bar, let go over the cool bar.
  const POINT title{frame.left + 30, frame.top + 6};
  const POINT band = OnScreen(CoolBar(), 240, 12);
  Drag({{title},
        {title, MouseStep::kDown},
        {Offset(title, 10, -10)},
        {Offset(band, 5, 5)},
        {band},
        {band, MouseStep::kUp}});
  EXPECT_FALSE(start_->ToolBar.Floating());
  EXPECT_EQ(GetParent(Bar()), CoolBar());
  EXPECT_FALSE(IsWindowVisible(floating));
  EXPECT_TRUE(IsWindowVisible(Bar()));
  EXPECT_EQ(ClientSize(Bar()).cx, ClientSize(CoolBar()).cx);
  EXPECT_EQ(ClientSize(Bar()).cy, 23);
  EXPECT_FALSE(PbBtn6On());
  EXPECT_FALSE(start_->HideWindow.Enabled());
}

TEST_F(DockingTest, TheFloatingBarHidesAndShowsTheMainWindow) {
  DragBarOut(POINT{300, 650});
  ASSERT_TRUE(start_->ToolBar.Floating());
  HWND button = HandleOf(start_->ShowHideButton);
  const POINT on = OnScreen(button, 8, 8);
  Drag({{on}, {on, MouseStep::kDown}, {on, MouseStep::kUp}});
  EXPECT_FALSE(IsWindowVisible(main_));
  EXPECT_TRUE(IsWindowVisible(FloatingWindowOf(start_->ToolBar)));
  Drag({{on}, {on, MouseStep::kDown}, {on, MouseStep::kUp}});
  EXPECT_TRUE(IsWindowVisible(main_));
  // The floating window's close box hides the bar; the menu item brings the window back.
  HWND floating = FloatingWindowOf(start_->ToolBar);
  SendMessageW(floating, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpFor(100);
  EXPECT_FALSE(IsWindowVisible(floating));
  EXPECT_FALSE(start_->ToolBar.Visible());
  start_->RestoreToolBar.UserClick();
  PumpFor(100);
  EXPECT_TRUE(IsWindowVisible(floating));
  EXPECT_TRUE(IsWindowVisible(Bar()));
}

TEST_F(DockingTest, AClickOnTheFreeAreaIsNoDrag) {
  const POINT at = OnScreen(Bar(), 300, 10);
  Drag({{at}, {at, MouseStep::kDown}, {at, MouseStep::kUp}});
  EXPECT_FALSE(start_->ToolBar.Floating());
  EXPECT_EQ(GetParent(Bar()), CoolBar());
}

TEST_F(DockingTest, TheViewerScrollsARealSizePicture) {
  OpenInViewer(TBitmap(800, 600, 24));
  PumpFor(100);
  HWND viewer = HandleOf(*Graph);
  HWND box = HandleOf(Graph->PictureScroller);
  ASSERT_TRUE(IsWindowVisible(viewer));
  const auto style = [&] { return GetWindowLongW(box, GWL_STYLE); };
  EXPECT_FALSE(style() & (WS_HSCROLL | WS_VSCROLL));
  EXPECT_EQ(ClientSize(HandleOf(Graph->Picture)).cx, 600);
  SendMessageW(HandleOf(Graph->SizeButton), BM_CLICK, 0, 0);
  PumpFor(100);
  EXPECT_EQ(ClientSize(HandleOf(Graph->Picture)).cx, 800);
  EXPECT_TRUE(style() & WS_HSCROLL);
  EXPECT_TRUE(style() & WS_VSCROLL);
  EXPECT_EQ(Text(HandleOf(Graph->SizeButton)), "縮小サイズ");
  // A page to the right moves the picture's window left within the box.
  SendMessageW(box, WM_HSCROLL, SB_PAGEDOWN, 0);
  RECT r{};
  GetWindowRect(HandleOf(Graph->Picture), &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  // The content is 800 wide, the view what the vertical bar leaves: the page ends at the edge.
  EXPECT_EQ(r.left, -(800 - ClientSize(box).cx));
  EXPECT_EQ(ClientSize(box).cx, 600 - GetSystemMetrics(SM_CXVSCROLL));
  // Back to the reduced size: the view starts again at the corner, without bars.
  SendMessageW(HandleOf(Graph->SizeButton), BM_CLICK, 0, 0);
  PumpFor(100);
  EXPECT_FALSE(style() & (WS_HSCROLL | WS_VSCROLL));
  GetWindowRect(HandleOf(Graph->Picture), &r);
  MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
}

// The viewer draws what its mode shows over its whole box, every time: read back from the
// screen after each switch and scroll. The picture's red tells its column, its green its row,
// so a reduced pixel and a real-size one at the same place differ.
TEST_F(DockingTest, TheViewerDrawsItsModeOverTheWholeBox) {
  constexpr int kWidth = 1600, kHeight = 1200;
  TBitmap b(kWidth, kHeight, 24);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = b.ScanLine(y) + 3 * x;
      p[0] = 128, p[1] = static_cast<std::uint8_t>(y * 255 / (kHeight - 1));
      p[2] = static_cast<std::uint8_t>(x * 255 / (kWidth - 1));
    }
  OpenInViewer(b);
  SetForegroundWindow(HandleOf(*Graph));
  PumpFor(200);
  HWND box = HandleOf(Graph->PictureScroller);
  // The picture's pixel shown at a place of the box, given where its top-left shows and the
  // scale it is drawn at: red and green within a step of the rounding.
  const auto shows = [&](int x, int y, double scale, POINT scrolled) {
    HDC dc = GetDC(box);
    const COLORREF seen = GetPixel(dc, x, y);
    ReleaseDC(box, dc);
    const double px = (x + scrolled.x) / scale, py = (y + scrolled.y) / scale;
    const int red = static_cast<int>(px * 255 / (kWidth - 1));
    const int green = static_cast<int>(py * 255 / (kHeight - 1));
    return std::abs(GetRValue(seen) - red) <= 3 && std::abs(GetGValue(seen) - green) <= 3;
  };
  // The scale the picture's window has now (at any DPI), and the places looked at.
  const auto whole = [&](POINT scrolled, const char* when) {
    const double scale = double(ClientSize(HandleOf(Graph->Picture)).cx) / kWidth;
    for (const POINT at : {POINT{20, 20}, POINT{300, 200}, POINT{560, 430}})
      EXPECT_TRUE(shows(at.x, at.y, scale, scrolled)) << when << " at " << at.x << "," << at.y;
  };
  whole({0, 0}, "reduced");
  for (int round = 0; round < 2; ++round) {
    SendMessageW(HandleOf(Graph->SizeButton), BM_CLICK, 0, 0);
    PumpFor(200);
    whole({0, 0}, "real size");
    SendMessageW(box, WM_HSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(box, WM_VSCROLL, SB_PAGEDOWN, 0);
    PumpFor(200);
    RECT r{};
    GetWindowRect(HandleOf(Graph->Picture), &r);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
    ASSERT_LT(r.left, 0);
    whole({-r.left, -r.top}, "real size, scrolled");
    SendMessageW(HandleOf(Graph->SizeButton), BM_CLICK, 0, 0);
    PumpFor(200);
    whole({0, 0}, "reduced again");
  }
}

TEST_F(DockingTest, TheTextFacesTakeClicksAndTheViewerTextScrolls) {
  std::ofstream("a.txt", std::ios::binary) << "one\r\ntwo\r\n";
  start_->FormatChoice.UserSelect(3);
  start_->FileList.Update();
  start_->FileList.UserSelect({0});
  HWND face = HandleOf(start_->ContentText);
  ASSERT_TRUE(IsWindowVisible(face));
  SendMessageW(face, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(face, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PumpFor(100);
  HWND text = HandleOf(Graph->TextView);
  EXPECT_TRUE(IsWindowVisible(HandleOf(*Graph)));
  EXPECT_TRUE(IsWindowVisible(text));
  EXPECT_EQ(Text(text), "one\r\ntwo");
  EXPECT_TRUE(GetWindowLongW(text, GWL_STYLE) & WS_VSCROLL);
  EXPECT_FALSE(GetWindowLongW(text, GWL_STYLE) & ES_READONLY);
  EXPECT_TRUE(GetWindowLongW(face, GWL_STYLE) & ES_READONLY);
}

TEST_F(DockingTest, TheHelpWindowStaysOnTopWithOnlyItsCloseBox) {
  start_->HowToUse.UserClick();
  PumpFor(100);
  HWND help = HandleOf(*HowTo);
  EXPECT_TRUE(IsWindowVisible(help));
  EXPECT_TRUE(GetWindowLongW(help, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(GetWindowLongW(help, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(ClientSize(help).cx, 422);
  EXPECT_EQ(ClientSize(help).cy, 300);
  SetForegroundWindow(main_);
  PumpFor(100);
  // Above the main window in the z-order, also once the main window is active.
  bool helpAbove = false;
  for (HWND h = GetTopWindow(nullptr); h && h != main_; h = GetWindow(h, GW_HWNDNEXT))
    helpAbove = helpAbove || h == help;
  EXPECT_TRUE(helpAbove);
}

}  // namespace
