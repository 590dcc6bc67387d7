#pragma once
// The file operations of the program's windows, on UTF-8 paths. A failure is an answer (false,
// or an empty folder name), never an exception: each window decides what it tells the user.
#include <optional>
#include <string>

// Why a file the person deleted is still there.
enum class TDeleteFailure {
  Missing,  // it was gone already
  InUse,    // another program holds it open
  Denied,   // no right to remove it (read-only, a protected folder)
  Other,
};

class TFileSystem {
 public:
  virtual ~TFileSystem() = default;
  // The process's working folder; empty when it cannot be told.
  virtual std::string CurrentFolder() = 0;
  virtual bool Exists(const std::string& path) = 0;
  virtual bool IsFolder(const std::string& path) = 0;
  // Removes a file (or an empty folder); false when nothing was removed.
  virtual bool Remove(const std::string& path) = 0;
  // Makes one folder in an existing one; false when it was not made (also when it was there).
  virtual bool MakeFolder(const std::string& path) = 0;
  // Moves a file into the system's waste bin, from which the person can bring it back; where a
  // volume has none, the system says so first. None when the file went, else why not.
  virtual std::optional<TDeleteFailure> MoveToWasteBin(const std::string& path) = 0;
  // Removes a file for good. None when it went, else why not.
  virtual std::optional<TDeleteFailure> RemoveForGood(const std::string& path) = 0;
};

// The disks of the machine, through the C++ library: what both platforms use.
class TLocalFileSystem : public TFileSystem {
 public:
  std::string CurrentFolder() override;
  bool Exists(const std::string& path) override;
  bool IsFolder(const std::string& path) override;
  bool Remove(const std::string& path) override;
  bool MakeFolder(const std::string& path) override;
  std::optional<TDeleteFailure> RemoveForGood(const std::string& path) override;
};
