// Names a person finds copies by: the clock's fields, a text's first words and sub-folders in
// the base string, and the names no file can have; the model alone, without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/namecheck.h"
#include "app/namefields.h"
#include "app/naming.h"

namespace {

const TNameFields kTuesday{{2026, 3, 7, 14, 5, 9}, "Hello"};

TEST(NameFields, FieldsAreFilledAndAnythingElseKeptAsTyped) {
  struct Case {
    const char* base;
    const char* filled;
  } cases[] = {
      {"shot-%Y%m%d_%H%M%S", "shot-20260307_140509"},
      {"%Y-%m\\shot-", "2026-03\\shot-"},
      {"%t", "Hello"},
      {"100%", "100%"},      // a lone '%' at the end
      {"50%off", "50%off"},  // '%o' is no field
      {"%%Y", "%Y"},         // "%%" is a percent sign, and the 'Y' after it a letter
      {"%%%Y", "%2026"},
      {"a%y%D%h", "a%y%D%h"},  // the fields' letters in the other case are none
      {"%", "%"},
      {"", ""},
      {"メモ%S", "メモ09"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillFields(c.base, kTuesday), c.filled) << c.base;
  // The year has four digits also before the year 1000; the others two.
  EXPECT_EQ(FillFields("%Y %m %d %H %M %S", {{987, 1, 2, 3, 4, 5}, ""}), "0987 01 02 03 04 05");
}

TEST(NameFields, WhichFieldsTheBaseUses) {
  struct Case {
    const char* base;
    bool clock, title;
  } cases[] = {
      {"memo", false, false},   {"%Y", true, false},   {"%S", true, false},
      {"%t", false, true},      {"%%Y", false, false}, {"%%%t", false, true},
      {"50%off", false, false}, {"%t-%H", true, true}, {"%", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UsesClockFields(c.base), c.clock) << c.base;
    EXPECT_EQ(UsesTitleField(c.base), c.title) << c.base;
  }
}

// The letter case changes every ASCII letter but a field's: "%m" (month) and "%M" (minute)
// would otherwise trade places.
TEST(NameFields, LetterCaseKeepsTheFields) {
  EXPECT_EQ(BaseInCase("Shot-%Y-%m_%H%M%S-%t", true), "SHOT-%Y-%m_%H%M%S-%t");
  EXPECT_EQ(BaseInCase("SHOT-%Y-%m_%H%M%S-%t", false), "shot-%Y-%m_%H%M%S-%t");
  EXPECT_EQ(BaseInCase("50%off", true), "50%OFF");
  EXPECT_EQ(BaseInCase("%%abc", true), "%%ABC");
}

TEST(NameFields, TitleOfAText) {
  struct Case {
    const char* what;
    std::string text;
    std::string title;
  } cases[] = {
      {"first line only", "Meeting notes\r\nsecond line", "Meeting notes"},
      {"LF alone ends it too", "one\ntwo", "one"},
      {"every forbidden character", "a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"control characters",
       std::string("a\tb\x01"
                   "c\x7F",
                   6),
       "a_b_c_"},
      {"spaces and dots at the ends", " . name . ", "___name___"},
      {"dots only", "...", "___"},
      {"32 characters, counted as characters",
       "日本語のテキストを三十二文字まで名前にします。それより後ろは名前に入りません",
       "日本語のテキストを三十二文字まで名前にします。それより後ろは名前"},
      {"a character beyond U+FFFF is one character", "\xF0\x9F\x98\x80 smile",
       "\xF0\x9F\x98\x80 smile"},
      {"malformed UTF-8", "ab\xC3(\xFF", "ab_(_"},
      {"an empty first line", "\r\nsecond", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TitleOfText(c.text), c.title) << c.what;
  EXPECT_EQ(TitleOfText(std::string(40, 'x')), std::string(kTitleLength, 'x'));
}

// The problems of filled-in names, in a folder whose path is `folder`: everything the system
// would refuse, or take for another name than the one given, is found before a file is written.
TEST(NameCheck, NamesNoFileCanHave) {
  const std::string folder = "C:\\Users\\me\\clips";
  struct Case {
    const char* what;
    std::string name;
    std::optional<TNameFault> fault;
    std::string part;
  } cases[] = {
      {"a plain name", "memo00.png", std::nullopt, ""},
      {"a sub-folder", "2026-03\\shot-00.png", std::nullopt, ""},
      {"two levels", "2026\\03\\shot.png", std::nullopt, ""},
      {"a colon", "14:05.png", TNameFault::Character, "14:05.png"},
      {"a question mark", "what?.png", TNameFault::Character, "what?.png"},
      {"a control character", "a\tb.png", TNameFault::Character, "a\tb.png"},
      {"a device", "CON.png", TNameFault::Reserved, "CON.png"},
      {"a device in lower case", "nul.png", TNameFault::Reserved, "nul.png"},
      {"a numbered device", "com1.png", TNameFault::Reserved, "com1.png"},
      {"a device with spaces", "LPT9 .png", TNameFault::Reserved, "LPT9 .png"},
      {"not a device", "CONSOLE.png", std::nullopt, ""},
      {"COM0 is no device", "COM0.png", std::nullopt, ""},
      {"nothing before the extension", ".png", TNameFault::Empty, ".png"},
      {"nothing in the sub-folder", "2026\\.png", TNameFault::Empty, ".png"},
      {"a folder up", "..\\shot.png", TNameFault::SubFolder, ".."},
      {"an empty folder part", "2026\\\\shot.png", TNameFault::SubFolder, ""},
      {"a leading separator", "\\shot.png", TNameFault::SubFolder, ""},
      {"a folder ending in a dot", "v1.\\shot.png", TNameFault::SubFolder, "v1."},
      {"a folder ending in a space", "old \\shot.png", TNameFault::SubFolder, "old "},
      {"a folder of a device's name", "aux\\shot.png", TNameFault::SubFolder, "aux"},
      {"a folder with a colon", "a:b\\shot.png", TNameFault::SubFolder, "a:b"},
  };
  for (const auto& c : cases) {
    const auto problem = ProblemOfName(c.name, folder + "\\" + c.name, '\\', 4);
    ASSERT_EQ(problem.has_value(), c.fault.has_value()) << c.what;
    if (!problem) continue;
    EXPECT_EQ(problem->fault, *c.fault) << c.what;
    EXPECT_EQ(problem->part, c.part) << c.what;
    EXPECT_FALSE(NameProblemText(*problem).empty()) << c.what;
  }
}

// The limits count what the system counts: UTF-16 units, so a kanji is one and a character
// beyond U+FFFF two. A file's name leaves room for its temporary's; a folder part may be longer;
// a whole path past the old 260 is no problem.
TEST(NameCheck, LengthLimitsInTheSystemsUnits) {
  const auto fault = [](const std::string& name, std::size_t folderLength = 9) {
    const auto problem = ProblemOfName(name, std::string(folderLength, 'f') + "\\" + name, '\\', 4);
    return problem ? std::optional<TNameFault>(problem->fault) : std::nullopt;
  };
  const auto repeat = [](const std::string& unit, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += unit;
    return s;
  };
  const std::size_t room = kLongestFileName - 4;  // before ".png"
  EXPECT_EQ(fault(repeat("a", room) + ".png"), std::nullopt);
  EXPECT_EQ(fault(repeat("a", room + 1) + ".png"), TNameFault::TooLong);
  EXPECT_EQ(fault(repeat("字", room) + ".png"), std::nullopt);
  EXPECT_EQ(fault(repeat("\xF0\x9F\x98\x80", room / 2 + 1) + ".png"), TNameFault::TooLong);
  EXPECT_EQ(fault(repeat("d", kLongestPart) + "\\a.png"), std::nullopt);
  EXPECT_EQ(fault(repeat("d", kLongestPart + 1) + "\\a.png"), TNameFault::TooLong);
  EXPECT_EQ(fault("a.png", 400), std::nullopt);
  EXPECT_EQ(fault("a.png", kLongestPath), TNameFault::TooLong);
}

TEST(NameCheck, EachProblemIsSaidWithWhatIsAtFault) {
  EXPECT_EQ(NameProblemText({TNameFault::Empty, ".png"}), "ファイル名が確定されていません");
  for (TNameFault fault :
       {TNameFault::Character, TNameFault::Reserved, TNameFault::SubFolder, TNameFault::TooLong})
    EXPECT_NE(NameProblemText({fault, "PART-AT-FAULT"}).find("PART-AT-FAULT"), std::string::npos);
}

// The naming model fills the fields in, makes the separators the system's, and names the
// sub-folders a save goes into.
TEST(Naming, FieldsAndSubFolders) {
  TNaming naming;
  naming.folder = "/home/me/clips";
  naming.base = "%Y-%m\\%d/shot-";
  naming.numberText = "07";
  naming.formatIndex = 1;
  naming.delimiter = '/';
  naming.fields = kTuesday;
  const auto next = naming.Next();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->name, "2026-03/07/shot-07.png");
  EXPECT_TRUE(next->ready);
  EXPECT_EQ(naming.FoldersOf(next->name), (std::vector<std::string>{"2026-03", "2026-03/07"}));
  EXPECT_TRUE(naming.FoldersOf("shot.png").empty());
  EXPECT_FALSE(naming.ProblemOf(next->name));
  EXPECT_EQ(naming.ProblemOf("x/.png")->fault, TNameFault::Empty);
  // A base of fields alone is a name as typed: whether it fills in to one is asked at the save.
  naming.base = "%t";
  naming.sequence = false;
  naming.fields.title.clear();
  ASSERT_TRUE(naming.Next());
  EXPECT_TRUE(naming.Next()->ready);
  EXPECT_EQ(naming.Next()->name, ".png");
  EXPECT_EQ(naming.ProblemOf(".png")->fault, TNameFault::Empty);
}

// Two saves within one second without the number: the second takes "-2" after the filled-in
// name, also when the base ends in a '%' (which the suffix must not turn into a field).
TEST(Naming, FreeNameAfterTheFilledInName) {
  struct Case {
    const char* base;
    std::vector<std::string> taken;
    const char* free;
  } cases[] = {
      {"%H%M%S", {"140509.png"}, "140509-2.png"},
      {"%H%M%S", {"140509.png", "140509-2.png"}, "140509-3.png"},
      {"50%", {"50%.png"}, "50%-2.png"},
      {"%Y\\shot", {"2026/shot.png"}, "2026/shot-2.png"},
  };
  for (const auto& c : cases) {
    TNaming naming;
    naming.folder = "/f";
    naming.base = c.base;
    naming.sequence = false;
    naming.formatIndex = 1;
    naming.delimiter = '/';
    naming.fields = kTuesday;
    const auto free = naming.FirstFree(0, TNumberStyle::TwoDigits, [&](const std::string& name) {
      return std::find(c.taken.begin(), c.taken.end(), name) != c.taken.end();
    });
    ASSERT_TRUE(free) << c.base;
    EXPECT_EQ(free->name.name, c.free) << c.base;
  }
}

}  // namespace
