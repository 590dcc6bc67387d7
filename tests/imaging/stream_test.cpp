// Files that cannot be opened or created fail with the texts the user sees, file name included.
#include "imaging/stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "imaging/exception.h"
#include "imaging/systemfile.h"
#include "imaging/utf8path.h"
#include "tests/common/workfolder.h"

namespace {

TEST(FileStream, FailuresNameTheFile) {
  ScopedWorkFolder work;
  const std::string missing = Utf8FromPath(work.Path() / "ない.jpg");
  try {
    TFileStream in(missing, TFileMode::fmOpenRead);
    FAIL() << "opened a missing file";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル " + missing + " は開けません");
  }
  const std::string nowhere = Utf8FromPath(work.Path() / "no-folder" / "a.bmp");
  try {
    TFileStream out(nowhere, TFileMode::fmCreate);
    FAIL() << "created a file in a missing folder";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル " + nowhere + " を作成できません");
  }
}

// A folder where a file was expected (a settings file's name taken by a folder) cannot be opened,
// as on Windows: no allocation of the size Linux reports for a folder.
TEST(FileStream, AFolderIsNotReadAsAFile) {
  ScopedWorkFolder work;
  std::filesystem::create_directory(work.Path() / "memotray.ini");
  EXPECT_THROW(ReadFileBytes(Utf8FromPath(work.Path() / "memotray.ini")), EFOpenError);
}

// A write that must not replace a file: a file (or folder) already at the name, or at the next
// names, is left as it is, and the new file goes under the first free name given; nothing is
// left beside them. When no name is free, the failure names the name asked for.
TEST(FileStream, ANewFileNeverReplacesOneAndTakesTheNextName) {
  ScopedWorkFolder work;
  const auto path = [&](const std::string& name) { return Utf8FromPath(work.Path() / name); };
  WriteFileAtomically(path("a1.txt"), "old", 3);
  std::filesystem::create_directory(work.Path() / "a2.txt");
  std::vector<std::string> asked;
  int n = 1;
  const TNextFreeName next = [&](const std::string& taken) -> std::optional<std::string> {
    asked.push_back(Utf8FromPath(PathFromUtf8(taken).filename()));
    return path("a" + std::to_string(++n) + ".txt");
  };
  const auto write = [](TStream& out) { out.WriteBuffer("new", 3); };
  EXPECT_EQ(WriteNewFileAtomically(path("a1.txt"), write, next), path("a3.txt"));
  EXPECT_EQ(asked, (std::vector<std::string>{"a1.txt", "a2.txt"}));
  std::ifstream old(work.Path() / "a1.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old");
  std::ifstream written(work.Path() / "a3.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "new");
  // A free name is taken at once, and giving up leaves nothing behind.
  const TNextFreeName none = [](const std::string&) { return std::nullopt; };
  EXPECT_EQ(WriteNewFileAtomically(path("b.txt"), write, none), path("b.txt"));
  try {
    WriteNewFileAtomically(path("b.txt"), write, none);
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "ファイル " + path("b.txt") + " を作成できません");
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work.Path()))
    names.push_back(Utf8FromPath(entry.path().filename()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a1.txt", "a2.txt", "a3.txt", "b.txt"}));
}

// A whole path past the old limit of 260: on Windows it is handed to the system in its long
// form (a drive's and a share's), and comes back without it; a path the long form would take
// differently ("/" or "..") is left as it is. Files are written and read there.
TEST(FileStream, PathsPastTheOldLimitWork) {
  const std::string longName = std::string(120, 'a') + "\\" + std::string(200, 'b') + ".png";
  const struct {
    std::string path;
    const wchar_t* longForm;  // the start of the system's form on Windows; none: as it is
  } cases[] = {
      {"C:\\short\\a.png", nullptr},
      {"C:\\" + longName, L"\\\\?\\C:\\aaa"},
      {"\\\\server\\share\\" + longName, L"\\\\?\\UNC\\server\\share\\aaa"},
      {"C:\\x\\..\\" + longName, nullptr},
      {"C:/" + longName, nullptr},
  };
  for (const auto& c : cases) {
    const std::filesystem::path path = SystemForm(PathFromUtf8(c.path));
    EXPECT_EQ(Utf8FromPath(path), c.path);
    EXPECT_EQ(PathFromUtf8(c.path).u8string().size(), c.path.size());  // the plain form
#if defined(_WIN32)
    if (c.longForm)
      EXPECT_TRUE(path.native().starts_with(c.longForm)) << c.path;
    else
      EXPECT_FALSE(path.native().starts_with(L"\\\\?\\")) << c.path;
#endif
  }
  ScopedWorkFolder work;
  std::filesystem::path folder = work.Path();
  while (Utf8FromPath(folder).size() < 300) {
    folder /= std::string(60, 'f');
    ASSERT_TRUE(MakeFolderAt(folder));
  }
  const std::string file = Utf8FromPath(folder / "long.txt");
  WriteFileAtomically(file, "old", 3);
  const TNextFreeName next = [&](const std::string&) -> std::optional<std::string> {
    return Utf8FromPath(folder / "long-2.txt");
  };
  EXPECT_EQ(WriteNewFileAtomically(
                file, [](TStream& out) { out.WriteBuffer("new", 3); }, next),
            Utf8FromPath(folder / "long-2.txt"));
  const std::vector<std::uint8_t> old = ReadFileBytes(file);
  EXPECT_EQ(std::string(old.begin(), old.end()), "old");
  const std::vector<std::uint8_t> written = ReadFileBytes(Utf8FromPath(folder / "long-2.txt"));
  EXPECT_EQ(std::string(written.begin(), written.end()), "new");
}

}  // namespace
