#include "app/naming.h"

#include <algorithm>
#include <cstdio>

std::string AsciiCase(std::string s, bool upper) {
  for (char& c : s) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

TNumberStyle NumberStyleOfIndex(int index) {
  if (index == 1) return TNumberStyle::TwoDigits;
  if (index == 2) return TNumberStyle::ThreeDigits;
  return TNumberStyle::Plain;
}

std::string NumberText(int number, TNumberStyle style) {
  const char* format = style == TNumberStyle::TwoDigits     ? "%02d"
                       : style == TNumberStyle::ThreeDigits ? "%03d"
                                                            : "%d";
  char text[16];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

std::string JoinPath(const std::string& folder, const std::string& name, char delimiter) {
  if (folder.size() > 3) return folder + delimiter + name;
  return folder + name;
}

std::optional<TNaming::TName> TNaming::Next() const {
  if (sequence && numberText.empty()) return std::nullopt;
  TName next{FillFields(base, fields), !base.empty() || sequence};
  for (char& c : next.name)
    if (IsNameSeparator(c)) c = delimiter;
  if (sequence) next.name += numberText;
  if (const std::optional<TFileFormat> format = FormatOfIndex(formatIndex))
    next.name += '.' + AsciiCase(Extension(*format, textExt), upperCase);
  return next;
}

std::optional<TNaming::TFreeName> TNaming::FirstFree(int number, TNumberStyle style,
                                                     const TTaken& taken) const {
  TNaming candidate = *this;
  if (sequence) {
    if (candidate.numberText.empty()) candidate.numberText = NumberText(number, style);
    for (int n = number;; n = std::max(n + 1, 0)) {
      if (n > kLastNumber) return std::nullopt;
      if (n != number) candidate.numberText = NumberText(n, style);
      const std::optional<TName> name = candidate.Next();
      if (!name) return std::nullopt;
      if (!taken(name->name)) return TFreeName{*name, n};
    }
  }
  for (int suffix = 1; suffix <= kLastNumber; ++suffix) {
    if (suffix > 1) candidate.base = base + '-' + std::to_string(suffix);
    const std::optional<TName> name = candidate.Next();
    if (!name) return std::nullopt;
    if (!taken(name->name)) return TFreeName{*name, number};
  }
  return std::nullopt;
}

std::optional<TNameProblem> TNaming::ProblemOf(const std::string& name) const {
  std::size_t extension = 0;
  if (const std::optional<TFileFormat> format = FormatOfIndex(formatIndex))
    extension = 1 + Extension(*format, textExt).size();
  return ProblemOfName(name, PathOf(name), delimiter, extension);
}

std::vector<std::string> TNaming::FoldersOf(const std::string& name) const {
  std::vector<std::string> folders;
  for (std::size_t end = name.find(delimiter); end != std::string::npos;
       end = name.find(delimiter, end + 1))
    folders.push_back(name.substr(0, end));
  return folders;
}
