#include "imaging/systemfile.h"

#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

#include "imaging/utf8path.h"

#if defined(_WIN32)

namespace {

DWORD AttributesAt(const std::filesystem::path& path) {
  return GetFileAttributesW(SystemForm(path).c_str());
}

}  // namespace

bool ExistsAt(const std::filesystem::path& path) {
  return AttributesAt(path) != INVALID_FILE_ATTRIBUTES;
}

bool FolderAt(const std::filesystem::path& path) {
  const DWORD attributes = AttributesAt(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveAt(const std::filesystem::path& path) {
  const std::wstring system = SystemForm(path).native();
  return FolderAt(path) ? RemoveDirectoryW(system.c_str()) != 0 : DeleteFileW(system.c_str()) != 0;
}

bool MakeFolderAt(const std::filesystem::path& path) {
  return CreateDirectoryW(SystemForm(path).c_str(), nullptr) != 0;
}

#else

bool ExistsAt(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool FolderAt(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool RemoveAt(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

bool MakeFolderAt(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::create_directory(path, ec);
}

#endif
