// How long a window takes to answer, as a person waits for it (a benchmark's probe, not a
// test): finds the top-level window whose caption holds TEXT, sends it WM_NULL every
// INTERVAL_MS until STOP_FILE appears, timing each answer, and prints what it measured.
//   winping.exe TEXT STOP_FILE [INTERVAL_MS]
// Output: "answers=N median_ms=M p99_ms=P longest_ms=L over_100ms=K", or "no window".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Search {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  if (IsWindowVisible(window) && std::wcsstr(caption, search->text)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: winping.exe TEXT STOP_FILE [INTERVAL_MS]\n");
    return 2;
  }
  const DWORD interval = argc > 3 ? static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) : 50;
  Search search{argv[1], nullptr};
  for (int tries = 0; !search.found && tries < 600; ++tries) {
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(100);
  }
  if (!search.found) {
    std::printf("no window\n");
    return 1;
  }
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> waits;
  while (GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) break;
    QueryPerformanceCounter(&end);
    waits.push_back(Milliseconds(start, end, frequency));
    Sleep(interval);
  }
  if (waits.empty()) {
    std::printf("answers=0\n");
    return 1;
  }
  std::vector<double> sorted = waits;
  std::sort(sorted.begin(), sorted.end());
  const auto over = std::count_if(waits.begin(), waits.end(), [](double w) { return w > 100; });
  std::printf("answers=%zu median_ms=%.1f p99_ms=%.1f longest_ms=%.1f over_100ms=%ld\n",
              sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
              sorted.back(), static_cast<long>(over));
  return 0;
}
