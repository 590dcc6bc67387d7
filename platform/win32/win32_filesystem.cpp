#include "platform/win32/win32_filesystem.h"

#include <windows.h>
// The shell's header needs the system's first.
#include <shellapi.h>

#include <string>

#include "platform/win32/win32_text.h"

namespace {

// The system's answer to opening the file for deleting it, shared with every other use: 0 when
// it may be, else the error (a sharing violation: another program holds it open).
DWORD DeleteOpenError(const std::wstring& path) {
  const HANDLE h =
      CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(h);
  return 0;
}

// Why a file that should have gone is still there, as the system tells it now.
TDeleteFailure WhyStillThere(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return TDeleteFailure::Missing;
  if (attributes & FILE_ATTRIBUTE_READONLY) return TDeleteFailure::Denied;
  const DWORD error = DeleteOpenError(path);
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
    return TDeleteFailure::InUse;
  if (error == ERROR_ACCESS_DENIED) return TDeleteFailure::Denied;
  return TDeleteFailure::Other;
}

}  // namespace

std::optional<TDeleteFailure> TWin32FileSystem::MoveToWasteBin(const std::string& path) {
  const std::wstring wide = Widen(path);
  if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES) return TDeleteFailure::Missing;
  // The shell's waste bin is asked only for a file that may go: Wine's moves the file's Unix name
  // whoever holds it open, where Windows refuses.
  if (DeleteOpenError(wide) == ERROR_SHARING_VIOLATION) return TDeleteFailure::InUse;
  std::wstring from = wide;
  from.push_back(L'\0');  // the list of names ends with an empty one
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  // No question of the shell's own (the program asked already), no progress, no error box: the
  // program says what could not go. The warning where a volume has no waste bin stays.
  operation.fFlags =
      FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI | FOF_WANTNUKEWARNING;
  const int result = SHFileOperationW(&operation);
  if (result == 0 && !operation.fAnyOperationsAborted &&
      GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
    return std::nullopt;
  return WhyStillThere(wide);
}

std::optional<TDeleteFailure> TWin32FileSystem::RemoveForGood(const std::string& path) {
  const std::wstring wide = SystemPath(path);
  if (DeleteFileW(wide.c_str())) return std::nullopt;
  return WhyStillThere(wide);
}
