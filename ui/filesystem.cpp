#include "ui/filesystem.h"

#include <filesystem>
#include <system_error>

#include "imaging/utf8path.h"

namespace {

// The path as the system's calls take it (a long one in the system's long form).
std::filesystem::path SystemPathOf(const std::string& utf8) {
  return SystemForm(PathFromUtf8(utf8));
}

}  // namespace

std::string TLocalFileSystem::CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::string() : Utf8FromPath(folder);
}

bool TLocalFileSystem::Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(SystemPathOf(path), ec);
}

bool TLocalFileSystem::IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(SystemPathOf(path), ec);
}

bool TLocalFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(SystemPathOf(path), ec);
}

bool TLocalFileSystem::MakeFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::create_directory(SystemPathOf(path), ec);
}

std::optional<TDeleteFailure> TLocalFileSystem::RemoveForGood(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(SystemPathOf(path), ec)) return TDeleteFailure::Missing;
  if (std::filesystem::remove(SystemPathOf(path), ec)) return std::nullopt;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system)
    return TDeleteFailure::Denied;
  if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy)
    return TDeleteFailure::InUse;
  return TDeleteFailure::Other;
}
