#pragma once
// Byte streams the picture classes read from and write to: memory and files.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes into buffer; returns how many were read (0 at the end).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Writes count bytes; returns how many were written.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
  // Moves the position; a position beyond the end is allowed and reads nothing there.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
  virtual std::int64_t Size() = 0;

  std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  // Bytes between the position and the end, 0 when the position is at or past the end.
  std::int64_t Remaining();
  // Writes all bytes; a short write raises EFCreateError.
  void WriteBuffer(const void* buffer, std::size_t count);
};

// A growable block of memory. Reading past the end delivers what is there.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : data_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(data_.size()); }

  const std::vector<std::uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
  std::int64_t pos_ = 0;
};

// Two blocks of memory read as one stream, in place: a header made up in front of data that
// lives elsewhere (a clipboard DIB read as a BMP file) without a copy of the data. Read-only;
// both blocks must outlive the stream.
class TJoinedStream : public TStream {
 public:
  TJoinedStream(const std::uint8_t* first, std::size_t firstSize, const std::uint8_t* second,
                std::size_t secondSize)
      : first_(first), firstSize_(firstSize), second_(second), secondSize_(secondSize) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(firstSize_ + secondSize_); }

 private:
  const std::uint8_t* first_;
  std::size_t firstSize_;
  const std::uint8_t* second_;
  std::size_t secondSize_;
  std::int64_t pos_ = 0;
};

enum class TFileMode { fmOpenRead, fmCreate };

// A file on disk, named in UTF-8. Opening failures raise EFOpenError or EFCreateError.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& utf8Name, TFileMode mode);

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override;

 private:
  std::filebuf file_;
};

// The longest name of the temporary file a write makes beside its target, in characters.
inline constexpr std::size_t kLongestTemporaryName = 26;

// Writes `size` bytes as the whole content of the file: first into a new file beside it, which
// is flushed and then takes the file's place in one step. On any failure the file is as it was,
// no temporary file is left, and EFCreateError names the file.
void WriteFileAtomically(const std::string& utf8Name, const void* data, std::size_t size);
// The same for content written as it is made: `write` fills the new file through the stream, so
// that a big file is never held in memory whole. An exception from `write` leaves the file as it
// was, removes the new one and goes on to the caller.
void WriteFileAtomically(const std::string& utf8Name, const std::function<void(TStream&)>& write);

// For a write that never replaces a file: the name to try when `taken` names a file (or folder)
// already at the moment the new file is to take its place; none to give up.
using TNextFreeName = std::function<std::optional<std::string>(const std::string& taken)>;
// Writes as WriteFileAtomically does, but the new file never replaces one: a file at the name
// (made meanwhile by another program, or one whose name the file system takes as the same) is
// left, and the new file goes under the name `next` gives instead, checked again the same way.
// The name written. When `next` gives up, EFCreateError names the name first asked for.
std::string WriteNewFileAtomically(const std::string& utf8Name,
                                   const std::function<void(TStream&)>& write,
                                   const TNextFreeName& next);
// Reads a whole file into memory.
std::vector<std::uint8_t> ReadFileBytes(const std::string& utf8Name);
