#pragma once
// The real file system of the tests' temporary folders, with a waste bin that records what went
// into it, and files that a test says another program holds open.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/filesystem.h"

class THeadlessFileSystem : public TLocalFileSystem {
 public:
  // The file leaves its folder and is recorded in `wasteBin`.
  std::optional<TDeleteFailure> MoveToWasteBin(const std::string& path) override;
  std::optional<TDeleteFailure> RemoveForGood(const std::string& path) override;

  // The paths moved to the waste bin, in order.
  std::vector<std::string> wasteBin;
  // Paths another program holds open: they can be neither moved nor removed.
  std::set<std::string> held;
};
