#include "imaging/utf8path.h"

namespace {

#if defined(_WIN32)
// The system's own form of a long path ("\\?\C:\..." or "\\?\UNC\server\..."), in which Windows
// takes a path of up to 32,767 characters whatever the long-path setting. It is used only past
// the old limit and only for a whole path the system need not tidy first (its form takes every
// character as it stands: no "/" for "\", no "." or ".." parts).
constexpr std::size_t kShortPathLimit = 248;  // less the room CreateDirectory keeps for a name
const std::wstring kLongPrefix = L"\\\\?\\";
const std::wstring kLongUncPrefix = L"\\\\?\\UNC\\";

bool TakesLongForm(const std::wstring& path) {
  if (path.size() < kShortPathLimit || path.starts_with(kLongPrefix)) return false;
  const bool drive = path.size() > 2 && path[1] == L':' && path[2] == L'\\';
  const bool unc = path.starts_with(L"\\\\");
  if (!drive && !unc) return false;
  if (path.find(L'/') != std::wstring::npos) return false;
  const std::wstring tail = path + L"\\";
  return tail.find(L"\\.\\") == std::wstring::npos && tail.find(L"\\..\\") == std::wstring::npos;
}
#endif

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::filesystem::path SystemForm(const std::filesystem::path& path) {
#if defined(_WIN32)
  const std::wstring& wide = path.native();
  if (TakesLongForm(wide))
    return wide.starts_with(L"\\\\") ? kLongUncPrefix + wide.substr(2) : kLongPrefix + wide;
#endif
  return path;
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  std::u8string s = path.u8string();
#if defined(_WIN32)
  // The program's own paths never carry the long form: it is added only on the way in.
  if (s.starts_with(u8"\\\\?\\UNC\\"))
    s = u8"\\\\" + s.substr(8);
  else if (s.starts_with(u8"\\\\?\\"))
    s = s.substr(4);
#endif
  return std::string(s.begin(), s.end());
}
