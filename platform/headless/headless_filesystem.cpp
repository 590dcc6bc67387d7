#include "platform/headless/headless_filesystem.h"

std::optional<TDeleteFailure> THeadlessFileSystem::MoveToWasteBin(const std::string& path) {
  if (held.count(path)) return TDeleteFailure::InUse;
  const std::optional<TDeleteFailure> failure = TLocalFileSystem::RemoveForGood(path);
  if (!failure) wasteBin.push_back(path);
  return failure;
}

std::optional<TDeleteFailure> THeadlessFileSystem::RemoveForGood(const std::string& path) {
  if (held.count(path)) return TDeleteFailure::InUse;
  return TLocalFileSystem::RemoveForGood(path);
}
