#include "ui/paths.h"

#include <algorithm>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// '*' stands for any run of characters, '?' for any one, other characters for themselves in
// either letter case. After a mismatch only the latest '*' takes one more character: the stars
// before it are settled by then, so a mask costs at most (name length) x (mask length) steps.
// The user's own text extension becomes a mask, so it may hold many stars, and trying every
// way of sharing a name among them grows as the name's length to the power of their number.
bool Match(const char* n, const char* m) {
  const char* star = nullptr;   // the latest '*' of the mask
  const char* taken = nullptr;  // the end of the characters that star takes so far
  while (*n) {
    if (*m == '*') {
      star = m++;
      taken = n;
    } else if (*m && (*m == '?' || Lower(*m) == Lower(*n))) {
      ++m;
      ++n;
    } else if (star) {
      m = star + 1;
      n = ++taken;
    } else {
      return false;
    }
  }
  while (*m == '*') ++m;
  return *m == 0;
}

// As the system's file search has it, a mask ending in a dot ("*.") also stands for the names
// without an extension: the dot matches the end of a name that has none.
bool MatchesOneMask(const std::string& name, const std::string& mask) {
  if (Match(name.c_str(), mask.c_str())) return true;
  if (mask.empty() || mask.back() != '.' || name.find('.') != std::string::npos) return false;
  return Match(name.c_str(), mask.substr(0, mask.size() - 1).c_str());
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& masks) {
  for (std::size_t start = 0;;) {
    const std::size_t end = masks.find('|', start);
    if (MatchesOneMask(name, masks.substr(start, end - start))) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}
