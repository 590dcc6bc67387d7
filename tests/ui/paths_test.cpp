// File masks as the file list applies them: every mask and name of a small alphabet against
// the wildcard rules worked out by a table, and masks of many stars on long names.
#include "ui/paths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// The rules spelled out: can the first i characters of the name be matched by the first j of
// the mask? Letters compare without case (the alphabet below is plain ASCII).
bool Reference(const std::string& name, const std::string& mask) {
  const auto same = [](char a, char b) { return std::tolower(a) == std::tolower(b); };
  std::vector<std::vector<bool>> can(name.size() + 1, std::vector<bool>(mask.size() + 1));
  can[0][0] = true;
  for (std::size_t j = 1; j <= mask.size(); ++j) can[0][j] = can[0][j - 1] && mask[j - 1] == '*';
  for (std::size_t i = 1; i <= name.size(); ++i)
    for (std::size_t j = 1; j <= mask.size(); ++j) {
      const char m = mask[j - 1];
      can[i][j] = m == '*' ? can[i][j - 1] || can[i - 1][j]
                           : can[i - 1][j - 1] && (m == '?' || same(m, name[i - 1]));
    }
  return can[name.size()][mask.size()];
}

std::vector<std::string> AllStrings(const std::string& alphabet, std::size_t longest) {
  std::vector<std::string> all{""};
  for (std::size_t begin = 0, end = 1, length = 1; length <= longest; ++length) {
    for (std::size_t i = begin; i < end; ++i)
      for (char c : alphabet) all.push_back(all[i] + c);
    begin = end;
    end = all.size();
  }
  return all;
}

TEST(FileMask, EveryShortMaskAndNameFollowTheWildcardRules) {
  const std::vector<std::string> masks = AllStrings("a*?B", 5), names = AllStrings("abA", 5);
  int wrong = 0;
  for (const std::string& mask : masks)
    for (const std::string& name : names)
      if (MatchesMask(name, mask) != Reference(name, mask) && ++wrong <= 5)
        ADD_FAILURE() << "mask \"" << mask << "\", name \"" << name << "\"";
  EXPECT_EQ(wrong, 0);
}

TEST(FileMask, TheMasksTheProgramSets) {
  struct Case {
    const char *mask, *name;
    bool matches;
  } cases[] = {
      {"*.jpg", "memo001.jpg", true},   {"*.jpg", "MEMO001.JPG", true},
      {"*.jpg", "memo001.jpeg", false}, {"*.jpg", "memo.jpg.png", false},
      {"*.txt", ".txt", true},          {"*.", "readme", true},  // no extension: "*." holds it
      {"*.", "readme.txt", false},      {"*.png", "a.b.png", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.mask << " " << c.name;
}

// A text extension is the user's own text, so the file list's mask may hold many stars. Trying
// every way of sharing the name among them, these would take years; each is a few thousand
// steps.
TEST(FileMask, ManyStarsOnALongNameAreDecidedAtOnce) {
  const std::string name = "x." + std::string(200, 'a');
  std::string mask = "*.";
  for (int i = 0; i < 30; ++i) mask += "*a";
  EXPECT_TRUE(MatchesMask(name, mask));
  EXPECT_FALSE(MatchesMask(name, mask + "*b"));
  EXPECT_FALSE(MatchesMask(name + ".", mask + "?b."));
}

}  // namespace
