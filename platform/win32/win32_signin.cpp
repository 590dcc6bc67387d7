// The present user's Run key: the programs the system starts at the user's sign-in. Per user,
// so no administrator is asked for; a value per program, its command line as text.
#include <string>
#include <vector>

#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

std::string TWin32Shell::SignInCommand(const std::string& name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return {};
  const std::wstring value = Widen(name);
  DWORD type = 0, bytes = 0;
  std::wstring command;
  if (RegQueryValueExW(key, value.c_str(), nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0 && bytes < 65536) {
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &bytes) == ERROR_SUCCESS)
      command = data.data();  // up to its end, whether or not the value held one
  }
  RegCloseKey(key);
  return Narrow(command);
}

bool TWin32Shell::SetSignInCommand(const std::string& name, const std::string& command) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const std::wstring value = Widen(name);
  LSTATUS status;
  if (command.empty()) {
    status = RegDeleteValueW(key, value.c_str());
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    const std::wstring text = Widen(command);
    status =
        RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

std::string TWin32Shell::ProgramPath() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) return Narrow(std::wstring(path.data(), n));
    path.resize(path.size() * 2);  // a long path: asked again with room for it
  }
}
