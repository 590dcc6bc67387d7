#include "app/namecheck.h"

#include <array>
#include <string_view>
#include <vector>

#include "ui/unicode.h"

namespace {

bool HasForbiddenCharacter(std::string_view part) {
  for (char c : part)
    if (CannotBeInName(static_cast<unsigned char>(c))) return true;
  return false;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the system takes the name for a device: the part before its first dot, spaces at its
// end aside, is one of the device names in any letter case ("con.txt", "NUL .png").
bool IsDeviceName(std::string_view part) {
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper;
  for (char c : stem) upper += Upper(c);
  static const std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kPlain)
    if (upper == device) return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

// The length in UTF-16 units, as the system counts it.
std::size_t Units(std::string_view utf8) { return Utf16FromUtf8(utf8).size(); }

// A folder part: not empty, not "." or "..", no forbidden character, not a device, and no space
// or dot at its end (the system would drop them and make another folder than the one named).
bool CanBeFolder(std::string_view part) {
  return !part.empty() && part.back() != ' ' && part.back() != '.' &&
         !HasForbiddenCharacter(part) && !IsDeviceName(part);
}

std::vector<std::string_view> Parts(std::string_view relative, char delimiter) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = relative.find(delimiter, start);
    parts.push_back(relative.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

bool CannotBeInName(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

std::optional<TNameProblem> ProblemOfName(const std::string& relative, const std::string& path,
                                          char delimiter, std::size_t extension) {
  const std::vector<std::string_view> parts = Parts(relative, delimiter);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string folder(parts[i]);
    if (!CanBeFolder(folder)) return TNameProblem{TNameFault::SubFolder, folder};
    if (Units(folder) > kLongestPart) return TNameProblem{TNameFault::TooLong, folder};
  }
  const std::string name(parts.back());
  if (name.size() <= extension) return TNameProblem{TNameFault::Empty, name};
  if (HasForbiddenCharacter(name) || name.back() == ' ' || name.back() == '.')
    return TNameProblem{TNameFault::Character, name};
  if (IsDeviceName(name)) return TNameProblem{TNameFault::Reserved, name};
  if (Units(name) > kLongestFileName) return TNameProblem{TNameFault::TooLong, name};
  if (Units(path) > kLongestPath) return TNameProblem{TNameFault::TooLong, path};
  return std::nullopt;
}

std::string NameProblemText(const TNameProblem& problem) {
  switch (problem.fault) {
    case TNameFault::Empty:
      return "ファイル名が確定されていません";
    case TNameFault::Character:
      return "ファイル名に使えない文字（\\ / : * ? \" < > | や制御文字、末尾の空白やピリオド）が"
             "含まれているため保存できません：" +
             problem.part;
    case TNameFault::Reserved:
      return "「" + problem.part + "」はWindowsが装置に使う名前のため、ファイル名にできません";
    case TNameFault::SubFolder:
      return "「" + problem.part + "」はフォルダ名にできないため保存できません";
    case TNameFault::TooLong:
      return "名前が長すぎるため保存できません（ファイル名は " + std::to_string(kLongestFileName) +
             " 文字、フォルダ名は " + std::to_string(kLongestPart) + " 文字まで）：" + problem.part;
  }
  return {};
}
