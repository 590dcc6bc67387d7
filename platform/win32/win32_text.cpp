#include "platform/win32/win32_text.h"

#include "imaging/utf8path.h"
#include "platform/win32/win32_windows.h"

std::wstring SystemPath(const std::string& utf8) {
  return SystemForm(PathFromUtf8(utf8)).native();
}

namespace {

// The one pair of conversions every text of the program goes through: bytes of a code page to
// UTF-16 and back. `replaced`, when given, learns whether a character had no bytes in the page.
std::wstring WideOf(UINT codePage, const std::string& bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int n = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), n);
  return out;
}

std::string BytesOf(UINT codePage, const std::wstring& utf16, DWORD flags = 0,
                    BOOL* replaced = nullptr) {
  if (utf16.empty()) return {};
  const int length = static_cast<int>(utf16.size());
  const int n =
      WideCharToMultiByte(codePage, flags, utf16.data(), length, nullptr, 0, nullptr, replaced);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, flags, utf16.data(), length, out.data(), n, nullptr, replaced);
  return out;
}

}  // namespace

std::wstring Widen(const std::string& utf8) { return WideOf(CP_UTF8, utf8); }

std::string Narrow(const std::wstring& utf16) { return BytesOf(CP_UTF8, utf16); }

std::string ToCodePage(const std::wstring& utf16) { return BytesOf(CP_ACP, utf16); }

std::wstring FromCodePage(const std::string& ansi) { return WideOf(CP_ACP, ansi); }

std::optional<std::string> ToCodePageExactly(const std::wstring& utf16) {
  if (utf16.empty()) return std::string();
  BOOL replaced = FALSE;
  std::string out = BytesOf(CP_ACP, utf16, WC_NO_BEST_FIT_CHARS, &replaced);
  // Read back, the bytes must give the very same text.
  if (out.empty() || replaced || FromCodePage(out) != utf16) return std::nullopt;
  return out;
}
