#include "imaging/stream.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "imaging/exception.h"
#include "imaging/systemfile.h"
#include "imaging/utf8path.h"

std::int64_t TStream::Remaining() {
  const std::int64_t pos = Position();
  const std::int64_t size = Size();
  return pos < size ? size - pos : 0;
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
  if (Write(buffer, count) != count) throw EFCreateError("Stream write error");
}

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  const std::int64_t size = Size();
  if (pos_ >= size || count == 0) return 0;
  const std::size_t n = std::min<std::size_t>(count, static_cast<std::size_t>(size - pos_));
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += static_cast<std::int64_t>(n);
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  const std::size_t end = static_cast<std::size_t>(pos_) + count;
  if (end > data_.size()) data_.resize(end);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ = static_cast<std::int64_t>(end);
  return count;
}

namespace {

// Where a seek of a stream in memory lands: never before the start, past the end allowed.
std::int64_t Seeked(std::int64_t position, std::int64_t size, std::int64_t offset,
                    TSeekOrigin origin) {
  std::int64_t base = 0;
  if (origin == TSeekOrigin::soCurrent) base = position;
  if (origin == TSeekOrigin::soEnd) base = size;
  return std::max<std::int64_t>(0, base + offset);
}

}  // namespace

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  pos_ = Seeked(pos_, Size(), offset, origin);
  return pos_;
}

std::size_t TJoinedStream::Read(void* buffer, std::size_t count) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count && pos_ < Size()) {
    const auto at = static_cast<std::size_t>(pos_);
    const bool inFirst = at < firstSize_;
    const std::uint8_t* from = inFirst ? first_ + at : second_ + (at - firstSize_);
    const std::size_t left = inFirst ? firstSize_ - at : firstSize_ + secondSize_ - at;
    const std::size_t n = std::min(count - done, left);
    std::memcpy(out + done, from, n);
    done += n;
    pos_ += static_cast<std::int64_t>(n);
  }
  return done;
}

std::int64_t TJoinedStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  pos_ = Seeked(pos_, Size(), offset, origin);
  return pos_;
}

TFileStream::TFileStream(const std::string& utf8Name, TFileMode mode) {
  const bool create = mode == TFileMode::fmCreate;
  const auto flags = std::ios::binary | (create ? std::ios::out | std::ios::trunc : std::ios::in);
  // A folder is not a file, also where the system would open it for reading (Linux, not
  // Windows): its claimed size is no size of anything to read.
  const std::filesystem::path path = PathFromUtf8(utf8Name);
  if (FolderAt(path) || !file_.open(SystemForm(path), flags)) {
    if (create) throw EFCreateError("ファイル " + utf8Name + " を作成できません");
    throw EFOpenError("ファイル " + utf8Name + " は開けません");
  }
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  return static_cast<std::size_t>(
      file_.sgetn(static_cast<char*>(buffer), static_cast<std::streamsize>(count)));
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  return static_cast<std::size_t>(
      file_.sputn(static_cast<const char*>(buffer), static_cast<std::streamsize>(count)));
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  std::ios::seekdir dir = std::ios::beg;
  if (origin == TSeekOrigin::soCurrent) dir = std::ios::cur;
  if (origin == TSeekOrigin::soEnd) dir = std::ios::end;
  return static_cast<std::int64_t>(file_.pubseekoff(offset, dir));
}

std::int64_t TFileStream::Size() {
  const auto here = file_.pubseekoff(0, std::ios::cur);
  const auto end = file_.pubseekoff(0, std::ios::end);
  file_.pubseekpos(here);
  return static_cast<std::int64_t>(end);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& utf8Name) {
  TFileStream file(utf8Name, TFileMode::fmOpenRead);
  const std::int64_t size = file.Size();
  if (size < 0) throw EReadError("Stream read error");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size())
    throw EReadError("Stream read error");
  return bytes;
}

namespace {

[[noreturn]] void CannotCreate(const std::string& utf8Name) {
  throw EFCreateError("ファイル " + utf8Name + " を作成できません");
}

// A short name beside the target that no file has: "~mt", this process's own mark and a count.
// It is not looked up first: in a folder of thousands of files a look for a name that is not
// there reads the whole folder (Wine compares every name without regard to case), and the mark
// makes the name the program's alone. A file left by a killed run of the same mark is
// overwritten. It is a name of its own, not the target's lengthened: however long the target's
// name, the temporary one fits beside it (kLongestTemporaryName).
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static const std::string mark = [] {
    std::random_device random;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
    return std::string(hex);
  }();
  static std::atomic<unsigned> count{0};
  const std::string name = "~mt" + mark + "-" + std::to_string(count++) + ".tmp";
  return target.parent_path() / name;
}
static_assert(sizeof("~mt") - 1 + 8 + 1 + 10 + sizeof(".tmp") - 1 <= kLongestTemporaryName);

// The new file takes the target's place in one step, replacing it. On Windows the system's own
// replace is called: the library's rename looks at both names first, which in a crowded folder
// costs a reading of the folder each.
void ReplaceWith(const std::filesystem::path& from, const std::filesystem::path& to,
                 std::error_code& ec) {
#if defined(_WIN32)
  ec.clear();
  if (!MoveFileExW(SystemForm(from).c_str(), SystemForm(to).c_str(), MOVEFILE_REPLACE_EXISTING))
    ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
  std::filesystem::rename(from, to, ec);
#endif
}

}  // namespace

namespace {

// The new file as the writer sees it: every write is taken, a failing one remembered, so that
// the failure is reported once, as the file that could not be made.
class TAtomicFileStream : public TStream {
 public:
  explicit TAtomicFileStream(std::filebuf& file) : file_(file) {}
  std::size_t Read(void*, std::size_t) override { return 0; }
  std::size_t Write(const void* buffer, std::size_t count) override {
    const auto n = static_cast<std::streamsize>(count);
    if (!failed_ && file_.sputn(static_cast<const char*>(buffer), n) != n) failed_ = true;
    return count;
  }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override {
    const auto dir = origin == TSeekOrigin::soBeginning ? std::ios::beg
                     : origin == TSeekOrigin::soCurrent ? std::ios::cur
                                                        : std::ios::end;
    return static_cast<std::int64_t>(file_.pubseekoff(offset, dir, std::ios::out));
  }
  std::int64_t Size() override {
    const auto here = file_.pubseekoff(0, std::ios::cur, std::ios::out);
    const auto end = file_.pubseekoff(0, std::ios::end, std::ios::out);
    file_.pubseekpos(here, std::ios::out);
    return static_cast<std::int64_t>(end);
  }
  bool Failed() const { return failed_; }

 private:
  std::filebuf& file_;
  bool failed_ = false;
};

}  // namespace

namespace {

// The new file beside the target, written whole and flushed; on any failure removed again (an
// exception of `write` goes on to the caller, any other failure is EFCreateError naming the
// target).
std::filesystem::path WriteTemporary(const std::string& utf8Name,
                                     const std::function<void(TStream&)>& write) {
  const std::filesystem::path temporary = TemporaryBeside(PathFromUtf8(utf8Name));
  std::filebuf file;
  if (!file.open(SystemForm(temporary), std::ios::binary | std::ios::out | std::ios::trunc))
    CannotCreate(utf8Name);
  TAtomicFileStream stream(file);
  try {
    write(stream);
  } catch (...) {
    file.close();
    RemoveAt(temporary);
    throw;
  }
  const bool written = !stream.Failed() && file.pubsync() == 0 && file.close() != nullptr;
  if (!written) {
    file.close();
    RemoveAt(temporary);
    CannotCreate(utf8Name);
  }
  return temporary;
}

// The new file takes the target's name in one step only when no file has it: false (the new
// file left where it is) when one does; `ec` says any other failure.
bool MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::error_code& ec) {
  ec.clear();
#if defined(_WIN32)
  if (MoveFileExW(SystemForm(from).c_str(), SystemForm(to).c_str(), 0)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  ec = std::error_code(static_cast<int>(error), std::system_category());
#else
  // A second link refuses an existing name, as a rename that replaces would not.
  if (::link(from.c_str(), to.c_str()) == 0) {
    RemoveAt(from);  // the file is written under its name either way
    return true;
  }
  if (errno == EEXIST) return false;
  // A file system without links (FAT, some shares): the look and the rename are two steps there.
  if (ExistsAt(to)) return false;
  std::filesystem::rename(from, to, ec);
#endif
  return true;
}

}  // namespace

void WriteFileAtomically(const std::string& utf8Name, const std::function<void(TStream&)>& write) {
  const std::filesystem::path temporary = WriteTemporary(utf8Name, write);
  std::error_code ec;
  ReplaceWith(temporary, PathFromUtf8(utf8Name), ec);
  if (ec) {
    RemoveAt(temporary);
    CannotCreate(utf8Name);
  }
}

std::string WriteNewFileAtomically(const std::string& utf8Name,
                                   const std::function<void(TStream&)>& write,
                                   const TNextFreeName& next) {
  const std::filesystem::path temporary = WriteTemporary(utf8Name, write);
  std::string name = utf8Name;
  std::error_code ec;
  for (;;) {
    if (MoveToFreeName(temporary, PathFromUtf8(name), ec) && !ec) return name;
    std::optional<std::string> other;
    if (!ec) {
      try {
        other = next(name);
      } catch (...) {
        RemoveAt(temporary);
        throw;
      }
    }
    if (ec || !other) {
      RemoveAt(temporary);
      CannotCreate(utf8Name);
    }
    name = std::move(*other);
  }
}

void WriteFileAtomically(const std::string& utf8Name, const void* data, std::size_t size) {
  WriteFileAtomically(utf8Name, [&](TStream& stream) { stream.WriteBuffer(data, size); });
}
