#include "ui/paths.h"

#include <algorithm>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Match(const char* n, const char* m) {
  for (; *m; ++m) {
    if (*m == '*') {
      for (const char* rest = n;; ++rest) {
        if (Match(rest, m + 1)) return true;
        if (!*rest) return false;
      }
    }
    if (!*n) return false;
    if (*m != '?' && Lower(*m) != Lower(*n)) return false;
    ++n;
  }
  return *n == 0;
}

}  // namespace

// As the system's file search has it, a mask ending in a dot ("*.") also stands for the names
// without an extension: the dot matches the end of a name that has none.
bool MatchesMask(const std::string& name, const std::string& mask) {
  if (Match(name.c_str(), mask.c_str())) return true;
  if (mask.empty() || mask.back() != '.' || name.find('.') != std::string::npos) return false;
  return Match(name.c_str(), mask.substr(0, mask.size() - 1).c_str());
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

bool NameLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}
