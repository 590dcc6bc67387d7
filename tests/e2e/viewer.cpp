// Another program's clipboard viewer, for the end-to-end tests: it joins the viewer chain when
// it starts and counts the change notifications it hears, writing the count to a file after
// each. "pass" passes every notification on as the protocol asks; "swallow" passes none of them
// on (as some programs do). It leaves the chain and ends when the stop file appears.
//   viewer.exe pass|swallow COUNT_FILE STOP_FILE
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

HWND next = nullptr;
bool swallow = false;
bool joined = false;
int heard = 0;
std::wstring countFile, stopFile;

void WriteCount() {
  if (FILE* f = _wfopen(countFile.c_str(), L"w")) {
    std::fprintf(f, "%d\n", heard);
    std::fclose(f);
  }
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DRAWCLIPBOARD:
      if (joined) ++heard;  // the first one is the system's greeting while joining
      joined = true;
      WriteCount();
      if (!swallow && next) SendMessageW(next, msg, wp, lp);
      return 0;
    case WM_CHANGECBCHAIN:
      if (reinterpret_cast<HWND>(wp) == next)
        next = reinterpret_cast<HWND>(lp);
      else if (next)
        return SendMessageW(next, msg, wp, lp);
      return 0;
    case WM_TIMER:
      if (GetFileAttributesW(stopFile.c_str()) != INVALID_FILE_ATTRIBUTES) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      ChangeClipboardChain(hwnd, next);
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argc < 4) return 2;
  swallow = std::wcscmp(argv[1], L"swallow") == 0;
  countFile = argv[2];
  stopFile = argv[3];
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"TestClipboardViewer";
  RegisterClassW(&wc);
  HWND window = CreateWindowW(L"TestClipboardViewer", L"test viewer", WS_POPUP, 0, 0, 0, 0,
                              nullptr, nullptr, instance, nullptr);
  next = SetClipboardViewer(window);
  WriteCount();
  SetTimer(window, 1, 100, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
