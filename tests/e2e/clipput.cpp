// Another Windows program that copies, for the end-to-end tests: it puts the given formats on
// the clipboard as one copy, in the order given (as browsers put "PNG" before CF_DIBV5), writes
// "copied" to READY_FILE, and keeps running until STOP_FILE appears (at most two minutes).
//   clipput.exe READY_FILE STOP_FILE FORMAT=SOURCE...
// FORMAT is CF_TEXT, CF_UNICODETEXT, CF_DIB, CF_DIBV5 or a registered format's name ("PNG",
// "ExcludeClipboardContentFromMonitorProcessing"); SOURCE is @FILE (the file's bytes, as they are),
// #N (a 32-bit number) or nothing (an empty block: a marker).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

UINT FormatOf(const std::wstring& name) {
  if (name == L"CF_TEXT") return CF_TEXT;
  if (name == L"CF_UNICODETEXT") return CF_UNICODETEXT;
  if (name == L"CF_DIB") return CF_DIB;
  if (name == L"CF_DIBV5") return CF_DIBV5;
  return RegisterClipboardFormatW(name.c_str());
}

bool BytesOf(const std::wstring& source, std::vector<char>& bytes) {
  if (source.empty()) return true;
  if (source[0] == L'#') {
    const DWORD n = static_cast<DWORD>(std::wcstoul(source.c_str() + 1, nullptr, 10));
    bytes.resize(4);
    std::memcpy(bytes.data(), &n, 4);
    return true;
  }
  if (source[0] != L'@') return false;
  FILE* f = _wfopen(source.c_str() + 1, L"rb");
  if (!f) return false;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return true;
}

bool Put(UINT format, const std::vector<char>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size());
  if (!block) return false;
  if (!bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  if (SetClipboardData(format, block)) return true;
  GlobalFree(block);
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) return 2;
  HWND owner = CreateWindowExW(0, L"STATIC", L"clipput", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               nullptr, nullptr);
  bool opened = false;
  for (int i = 0; i < 100 && !(opened = OpenClipboard(owner)); ++i) Sleep(20);
  if (!opened) return 1;
  EmptyClipboard();
  for (int i = 3; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const std::size_t equals = arg.find(L'=');
    std::vector<char> bytes;
    if (equals == std::wstring::npos || !BytesOf(arg.substr(equals + 1), bytes) ||
        !Put(FormatOf(arg.substr(0, equals)), bytes)) {
      CloseClipboard();
      return 1;
    }
  }
  CloseClipboard();
  if (FILE* ready = _wfopen(argv[1], L"w")) {
    std::fputs("copied\n", ready);
    std::fclose(ready);
  }
  for (int waited = 0; waited < 120000 && GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES;
       waited += 50) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(50);
  }
  return 0;
}
