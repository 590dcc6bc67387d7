// winprobe.exe: what a person sees of a window of another program, for the end-to-end tests.
//
//   winprobe.exe TITLE_PART    or    winprobe.exe =TITLE
//
// Finds the first visible top-level window whose title contains TITLE_PART (or is TITLE) and
// prints one line
// per window inside it, in UTF-8: class, text, check state (0, 1, or - when not a button),
// visible (0/1), enabled (0/1), the window's rectangle on the screen (left, top, right,
// bottom) and its id (which the program takes from the control's name), separated by tabs. The
// first line is the top-level window itself. A list box is followed by one line per entry, of
// the class "ListItem": its text, check "-", whether it is selected, 1, its rectangle on the
// screen and 0. The texts are asked of the window itself, as a screen reader
// does. Exit code 1 when no such window is shown.
//
//   winprobe.exe --menu
//
// Exit code 0 when a menu is open (a shown pop-up menu window), printing its rectangle on the
// screen (left, top, right, bottom, separated by tabs); 1 when none is.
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

void Write(LPARAM out, const std::string& line) {
  DWORD written = 0;
  WriteFile(reinterpret_cast<HANDLE>(out), line.data(), static_cast<DWORD>(line.size()), &written,
            nullptr);
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "\t" + std::to_string(r.top) + "\t" + std::to_string(r.right) +
         "\t" + std::to_string(r.bottom);
}

// The entries of a list box, each with its place on the screen.
void PrintItems(HWND list, LPARAM out) {
  DWORD_PTR count = 0;
  SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
  for (DWORD_PTR i = 0; i < count && i < 10000; ++i) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LB_GETTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 2000, &length);
    if (static_cast<LRESULT>(length) == LB_ERR) continue;
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(static_cast<LRESULT>(copied) == LB_ERR ? 0 : copied);
    RECT r{};
    DWORD_PTR ok = 0;
    SendMessageTimeoutW(list, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r), SMTO_ABORTIFHUNG,
                        2000, &ok);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    DWORD_PTR selected = 0;
    SendMessageTimeoutW(list, LB_GETSEL, i, 0, SMTO_ABORTIFHUNG, 2000, &selected);
    Write(out, "ListItem\t" + Utf8(text) + "\t-\t" + (selected > 0 ? "1" : "0") + "\t1\t" +
                   RectText(r) + "\t0\n");
  }
}

BOOL CALLBACK FindMenu(HWND h, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  if (!IsWindowVisible(h) || std::wstring(name) != L"#32768") return TRUE;
  *reinterpret_cast<HWND*>(found) = h;
  return FALSE;
}

BOOL CALLBACK PrintChild(HWND h, LPARAM out) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  const char* check = "-";
  if (std::wstring(name) == L"Button") {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(h, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    check = state == BST_CHECKED ? "1" : "0";
  }
  RECT r{};
  GetWindowRect(h, &r);
  Write(out, Utf8(name) + "\t" + Utf8(TextOf(h)) + "\t" + check + "\t" +
                 (IsWindowVisible(h) ? "1" : "0") + "\t" + (IsWindowEnabled(h) ? "1" : "0") + "\t" +
                 RectText(r) + "\t" + std::to_string(GetDlgCtrlID(h)) + "\n");
  if (std::wstring(name) == L"ListBox") PrintItems(h, out);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  if (std::wstring(argv[1]) == L"--menu") {
    HWND open = nullptr;
    EnumWindows(FindMenu, reinterpret_cast<LPARAM>(&open));
    if (!open) return 1;
    RECT r{};
    GetWindowRect(open, &r);
    Write(reinterpret_cast<LPARAM>(GetStdHandle(STD_OUTPUT_HANDLE)), RectText(r) + "\n");
    return 0;
  }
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
