#pragma once
// The disks as the C++ library reaches them, with the shell's waste bin (the Recycle Bin) and
// the system's own answer to whether a file may go.
#include "ui/filesystem.h"

class TWin32FileSystem : public TLocalFileSystem {
 public:
  std::optional<TDeleteFailure> MoveToWasteBin(const std::string& path) override;
  std::optional<TDeleteFailure> RemoveForGood(const std::string& path) override;
};
