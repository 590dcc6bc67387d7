// winprobe.exe: what a person sees of a window of another program, for the end-to-end tests.
//
//   winprobe.exe TITLE_PART    or    winprobe.exe =TITLE
//
// Finds the first visible top-level window whose title contains TITLE_PART (or is TITLE) and
// prints one line
// per window inside it, in UTF-8: class, text, check state (0, 1, or - when not a button),
// visible (0/1), enabled (0/1), and the window's rectangle on the screen (left, top, right,
// bottom), separated by tabs. The first line is the top-level window itself. The texts are asked of
// the window itself, as a screen reader does. Exit code 1 when no such window is shown.
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return {};
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring TextOf(HWND h) {
  DWORD_PTR length = 0;
  SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length);
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(copied);
  for (wchar_t& c : text)
    if (c == L'\t' || c == L'\r' || c == L'\n') c = L' ';
  return text;
}

struct Search {
  std::wstring part;
  bool exact = false;
  HWND found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND h, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  if (!IsWindowVisible(h)) return TRUE;
  wchar_t title[512] = {};
  GetWindowTextW(h, title, 512);
  const std::wstring t = title;
  if (search->exact ? t != search->part : t.find(search->part) == std::wstring::npos) return TRUE;
  search->found = h;
  return FALSE;
}

BOOL CALLBACK PrintChild(HWND h, LPARAM out) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  std::string check = "-";
  if (std::wstring(name) == L"Button") {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(h, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    check = state == BST_CHECKED ? "1" : "0";
  }
  RECT r{};
  GetWindowRect(h, &r);
  const std::string line = Utf8(name) + "\t" + Utf8(TextOf(h)) + "\t" + check + "\t" +
                           (IsWindowVisible(h) ? "1" : "0") + "\t" +
                           (IsWindowEnabled(h) ? "1" : "0") + "\t" + std::to_string(r.left) + "\t" +
                           std::to_string(r.top) + "\t" + std::to_string(r.right) + "\t" +
                           std::to_string(r.bottom) + "\n";
  DWORD written = 0;
  WriteFile(reinterpret_cast<HANDLE>(out), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  Search search{argv[1]};
  if (search.part.starts_with(L'=')) {
    search.part.erase(0, 1);
    search.exact = true;
  }
  EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return 1;
  PrintChild(search.found, reinterpret_cast<LPARAM>(GetStdHandle(STD_OUTPUT_HANDLE)));
  EnumChildWindows(search.found, PrintChild,
                   reinterpret_cast<LPARAM>(GetStdHandle(STD_OUTPUT_HANDLE)));
  return 0;
}
