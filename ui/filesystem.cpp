#include "ui/filesystem.h"

#include <filesystem>
#include <system_error>

#include "imaging/systemfile.h"
#include "imaging/utf8path.h"

std::string TLocalFileSystem::CurrentFolder() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? std::string() : Utf8FromPath(folder);
}

bool TLocalFileSystem::Exists(const std::string& path) { return ExistsAt(PathFromUtf8(path)); }

bool TLocalFileSystem::IsFolder(const std::string& path) { return FolderAt(PathFromUtf8(path)); }

bool TLocalFileSystem::Remove(const std::string& path) { return RemoveAt(PathFromUtf8(path)); }

bool TLocalFileSystem::MakeFolder(const std::string& path) {
  return MakeFolderAt(PathFromUtf8(path));
}

std::optional<TDeleteFailure> TLocalFileSystem::RemoveForGood(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) return TDeleteFailure::Missing;
  if (std::filesystem::remove(PathFromUtf8(path), ec)) return std::nullopt;
  if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted ||
      ec == std::errc::read_only_file_system)
    return TDeleteFailure::Denied;
  if (ec == std::errc::device_or_resource_busy || ec == std::errc::text_file_busy)
    return TDeleteFailure::InUse;
  return TDeleteFailure::Other;
}
