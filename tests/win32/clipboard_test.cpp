// The real clipboard under Wine: text, pictures with their palettes and colour tables, what the
// program puts there as other programs read it, and the detector in the real viewer chain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "components/cwclipdetector.h"
#include "imaging/bitmap.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_windows.h"
#include "ui/application.h"
#include "ui/clipbrd.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Puts raw data on the clipboard as another program would.
void PutRaw(UINT format, const void* data, std::size_t size) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), data, size);
  GlobalUnlock(block);
  SetClipboardData(format, block);
  CloseClipboard();
}

std::string RawText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<not open>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(h));
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

class ClipboardTest : public ::testing::Test {
 protected:
  ClipboardTest() { SetApplication(&app_); }
  ~ClipboardTest() override { SetApplication(nullptr); }
  TWin32Platform platform_;
  TApplication app_{platform_};
  TClipboard& clipboard_ = app_.Clipboard();
};

TEST_F(ClipboardTest, TextGoesBothWaysAsItsBytes) {
  const std::string sjis = "\x83\x81\x83\x82 memo";  // "メモ memo" in Shift-JIS
  clipboard_.SetTextBuf(sjis);
  EXPECT_TRUE(clipboard_.HasFormat(TClipFormat::Text));
  EXPECT_FALSE(clipboard_.HasFormat(TClipFormat::Bitmap));
  EXPECT_EQ(RawText(), sjis);
  const std::string other = "from another program";
  PutRaw(CF_TEXT, other.c_str(), other.size() + 1);
  EXPECT_EQ(clipboard_.GetTextBuf(1000), other);
  EXPECT_EQ(clipboard_.GetTextBuf(5), "from");  // a buffer of 5 holds 4 bytes and the zero
  clipboard_.Clear();
  EXPECT_FALSE(clipboard_.HasFormat(TClipFormat::Text));
  EXPECT_EQ(clipboard_.GetTextBuf(1000), "");
  EXPECT_THROW(clipboard_.GetBitmap(), EInvalidGraphic);
}

// The formats of today's programs: the registered "PNG" and the private-copy marker by name,
// UTF-16 text with the code page's text the system makes from it, and blocks put by the program
// as other programs read them.
TEST_F(ClipboardTest, MemoryBlockFormatsGoBothWays) {
  const UINT png = RegisterClipboardFormatW(L"PNG");
  const std::uint8_t bytes[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  PutRaw(png, bytes, sizeof bytes);
  EXPECT_TRUE(clipboard_.HasFormat(TClipFormat::Png));
  EXPECT_FALSE(clipboard_.HasFormat(TClipFormat::ExcludeFromMonitor));
  EXPECT_EQ(clipboard_.GetData(TClipFormat::Png, 100),
            std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
  EXPECT_EQ(clipboard_.GetData(TClipFormat::Png, 4)->size(), 4u);
  EXPECT_FALSE(clipboard_.GetData(TClipFormat::DibV5, 100));
  const wchar_t words[] = L"\u30e1\u30e2 \U0001F600";  // "メモ" and an emoji
  PutRaw(CF_UNICODETEXT, words, sizeof words);
  EXPECT_TRUE(clipboard_.HasFormat(TClipFormat::Text));  // made by the system from it
  EXPECT_EQ(clipboard_.GetData(TClipFormat::UnicodeText, 100)->size(), sizeof words);
  {
    TClipboardOpen open(clipboard_);
    clipboard_.SetData(TClipFormat::ExcludeFromMonitor, {});
    clipboard_.SetData(TClipFormat::DibV5, {1, 2, 3});
  }
  EXPECT_TRUE(IsClipboardFormatAvailable(
      RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing")));
  EXPECT_TRUE(clipboard_.HasFormat(TClipFormat::DibV5));
  EXPECT_FALSE(clipboard_.HasFormat(TClipFormat::UnicodeText));  // emptied once by the put
}

// Shift-JIS holds Japanese but no emoji, Hangul or euro sign: such a text has no exact bytes.
TEST_F(ClipboardTest, TheCodePageTakesOnlyTextsItHoldsWhole) {
  ASSERT_EQ(GetACP(), 932u);
  EXPECT_EQ(platform_.ToAnsiExactly("メモ memo"), std::optional<std::string>("\x83\x81\x83\x82 memo"));
  for (const char* lacking : {"\xF0\x9F\x98\x80", "\xED\x95\x9C", "\xE2\x82\xAC"})
    EXPECT_FALSE(platform_.ToAnsiExactly(std::string("a") + lacking)) << lacking;
}

TEST_F(ClipboardTest, APictureIsReadWithItsOwnDepthAndColourTable) {
  // An 8-bit picture with a colour table of three entries, as another program offers it.
  const int w = 5, h = 3;
  std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 3 * 4 + 8 * h);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = w;
  header->biHeight = h;
  header->biPlanes = 1;
  header->biBitCount = 8;
  header->biClrUsed = 3;
  const RGBQUAD table[3] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
  std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER), table, sizeof table);
  std::uint8_t* bits = dib.data() + sizeof(BITMAPINFOHEADER) + sizeof table;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bits[y * 8 + x] = static_cast<std::uint8_t>((x + y) % 3);
  PutRaw(CF_DIB, dib.data(), dib.size());
  ASSERT_TRUE(clipboard_.HasFormat(TClipFormat::Bitmap));
  const TBitmap read = clipboard_.GetBitmap();
  EXPECT_EQ(read.BitsPerPixel(), 8);
  EXPECT_EQ(read.GetWidth(), w);
  EXPECT_EQ(read.GetHeight(), h);
  ASSERT_GE(read.Colors.size(), 3u);
  EXPECT_EQ(read.Colors[0].rgbRed, 255);
  EXPECT_EQ(read.Colors[2].rgbBlue, 255);
  EXPECT_EQ(read.ScanLine(h - 1)[1], 1);  // bottom row (stored first), second pixel
}

// Of a DIB and the system's conversion of it, the one the program gave is listed first.
TEST_F(ClipboardTest, TheDibFormGivenIsOfferedBeforeItsConversion) {
  std::vector<std::uint8_t> dib(sizeof(BITMAPV5HEADER) + 4 * 2 * 2, 0);
  auto* header = reinterpret_cast<BITMAPV5HEADER*>(dib.data());
  header->bV5Size = sizeof(BITMAPV5HEADER);
  header->bV5Width = 2;
  header->bV5Height = 2;
  header->bV5Planes = 1;
  header->bV5BitCount = 32;
  header->bV5Compression = BI_RGB;
  for (const UINT given : {UINT{CF_DIBV5}, UINT{CF_DIB}}) {
    // A 40-byte header for CF_DIB: the same pixels after it.
    std::vector<std::uint8_t> data = dib;
    if (given == CF_DIB) {
      data.erase(data.begin() + sizeof(BITMAPINFOHEADER), data.begin() + sizeof(BITMAPV5HEADER));
      reinterpret_cast<BITMAPINFOHEADER*>(data.data())->biSize = sizeof(BITMAPINFOHEADER);
    }
    PutRaw(given, data.data(), data.size());
    ASSERT_TRUE(clipboard_.HasFormat(TClipFormat::DibV5));
    ASSERT_TRUE(clipboard_.HasFormat(TClipFormat::Dib));
    TClipboardOpen open(clipboard_);
    EXPECT_EQ(clipboard_.OfferedFirst(TClipFormat::DibV5, TClipFormat::Dib),
              given == CF_DIBV5 ? TClipFormat::DibV5 : TClipFormat::Dib);
    EXPECT_EQ(clipboard_.OfferedFirst(TClipFormat::Dib, TClipFormat::DibV5),
              given == CF_DIBV5 ? TClipFormat::DibV5 : TClipFormat::Dib);
  }
}

TEST_F(ClipboardTest, APicturePutThereComesBackWithItsPixelsAndPalette) {
  TBitmap picture(7, 4, 24);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) {
      std::uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = static_cast<std::uint8_t>(30 * x), p[1] = static_cast<std::uint8_t>(60 * y),
      p[2] = 200;
    }
  picture.Palette = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  clipboard_.Assign(picture);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_PALETTE));
  const TBitmap back = clipboard_.GetBitmap();
  ASSERT_EQ(back.GetWidth(), 7);
  ASSERT_EQ(back.GetHeight(), 4);
  const std::vector<std::uint8_t> expected = picture.BottomUpPixels(24);
  EXPECT_EQ(back.BottomUpPixels(24), expected);
  ASSERT_EQ(back.Palette.size(), 2u);
  EXPECT_EQ(back.Palette[1].rgbRed, 6);
  EXPECT_EQ(back.Palette[1].rgbBlue, 4);
}

TEST_F(ClipboardTest, ANestedOpenDoesNotReopenAndEveryPathCloses) {
  {
    TClipboardOpen open(clipboard_);
    clipboard_.SetTextBuf("one");
    clipboard_.SetTextBuf("two");  // the same open: emptied only once, the last put stays
    EXPECT_EQ(GetOpenClipboardWindow() != nullptr, true);
  }
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_EQ(RawText(), "two");
  EXPECT_THROW(clipboard_.GetBitmap(), EInvalidGraphic);
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

// A viewer of another program that joined the chain before the detector: it hears of changes
// only through the detector.
struct RawViewer {
  HWND window = nullptr;
  HWND next = nullptr;
  int draws = 0;
};
RawViewer rawViewer;

LRESULT CALLBACK RawViewerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DRAWCLIPBOARD) {
    ++rawViewer.draws;
    if (rawViewer.next) SendMessageW(rawViewer.next, msg, wp, lp);
    return 0;
  }
  if (msg == WM_CHANGECBCHAIN) {
    if (reinterpret_cast<HWND>(wp) == rawViewer.next)
      rawViewer.next = reinterpret_cast<HWND>(lp);
    else if (rawViewer.next)
      return SendMessageW(rawViewer.next, msg, wp, lp);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(ClipboardTest, TheDetectorKeepsTheRealChain) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = RawViewerProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"OtherViewer";
  RegisterClassW(&wc);
  rawViewer = {};
  rawViewer.window = CreateWindowW(L"OtherViewer", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
  rawViewer.next = SetClipboardViewer(rawViewer.window);
  Pump();
  const int greeting = rawViewer.draws;
  int raised = 0;
  {
    TCwClipDetector detector{nullptr, "d"};
    detector.SetOnClipChange([&](TObject*) { ++raised; });
    EXPECT_EQ(reinterpret_cast<HWND>(detector.NextViewer()), rawViewer.window);
    Pump();
    EXPECT_EQ(raised, 0);
    clipboard_.SetTextBuf("a");
    Pump();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(rawViewer.draws, greeting + 1);
    clipboard_.Clear();
    Pump();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(rawViewer.draws, greeting + 2);
    EXPECT_GT(RegisteredWindowCount(), 0u);
  }
  // The detector left; the other viewer is the chain again.
  EXPECT_EQ(GetClipboardViewer(), rawViewer.window);
  clipboard_.SetTextBuf("b");
  Pump();
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(rawViewer.draws, greeting + 3);
  ChangeClipboardChain(rawViewer.window, rawViewer.next);
  DestroyWindow(rawViewer.window);
}

}  // namespace
