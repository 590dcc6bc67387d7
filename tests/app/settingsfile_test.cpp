// The settings file's model: its 17 lines read and written without a window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/settings.h"

namespace {

std::string Same(const std::string& s) { return s; }

TSettings Example() {
  TSettings s;
  s.folder = "C:\\メモ";
  s.format = 1;
  s.numberStyle = 2;
  s.baseName = "memo";
  s.number = 12;
  s.upperCase = true;
  s.autoTargetMenu = false;
  s.clearAfterSave = true;
  s.overwrite = true;
  s.keepSettings = true;
  s.autoSave = true;
  s.autoTarget = 2;
  s.autoPictureFormat = 1;
  s.sequence = true;
  s.textExt = "log";
  s.autoSavePicture = true;
  s.autoSaveText = true;
  return s;
}

const char* const kExampleFile =
    "C:"
    "\\メモ\r\n1\r\n2\r\nmemo\r\n12\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n2\r\n1\r\n1\r\nlog\r\n1\r\n1\r"
    "\n";

TEST(SettingsFile, WritesEachLineInItsPlaceAndReadsItBack) {
  EXPECT_EQ(FormatSettings(Example(), Same), kExampleFile);
  int lines = 0;
  const TSettings read = ParseSettings(kExampleFile, TSettings{}, Same, &lines);
  EXPECT_EQ(lines, 17);
  EXPECT_EQ(FormatSettings(read, Same), kExampleFile);
}

TEST(SettingsFile, TextsGoThroughTheConversionBothWays) {
  const auto upper = [](const std::string& s) { return "<" + s + ">"; };
  const std::string file = FormatSettings(Example(), upper);
  EXPECT_EQ(file.substr(0, file.find('\r')), "<C:\\メモ>");
  const TSettings read = ParseSettings("a\r\n", TSettings{}, upper);
  EXPECT_EQ(read.folder, "<a>");
}

// A code page of the test's own: ASCII, and two words in Shift-JIS; nothing else.
std::optional<std::string> ShiftJis(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      out += s[i++];
    } else if (s.compare(i, 6, "保存") == 0) {
      out += "\x95\xdb\x91\xb6", i += 6;
    } else if (s.compare(i, 6, "メモ") == 0) {
      out += "\x83\x81\x83\x82", i += 6;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// Texts the code page holds are written in it, byte for byte as always; one it lacks turns the
// whole file into UTF-8 behind the mark, which reads back to the very same settings.
TEST(SettingsFile, TextsTheCodePageLacksAreKeptInUtf8) {
  struct Case {
    const char* what;
    std::string TSettings::*member;
    const char* value;
    bool utf8;
  } cases[] = {
      {"a folder in Shift-JIS", &TSettings::folder, "C:\\保存", false},
      {"a base string in Shift-JIS", &TSettings::baseName, "メモ", false},
      {"a folder with Hangul and an emoji", &TSettings::folder, "C:\\保存😀한", true},
      {"a base string with an emoji", &TSettings::baseName, "メモ😀", true},
      {"a text extension in Hangul", &TSettings::textExt, "한", true},
      {"a folder that starts as a mark does", &TSettings::folder, "\xEF\xBB\xBFx", true},
  };
  for (const Case& c : cases) {
    TSettings settings = Example();
    settings.*c.member = c.value;
    const std::string file = FormatSettings(settings, ShiftJis);
    EXPECT_EQ(file.starts_with(kUtf8Mark), c.utf8) << c.what;
    if (!c.utf8) {
      EXPECT_EQ(file.find(c.value), std::string::npos) << c.what;  // not UTF-8 but the code page's
      EXPECT_NE(file.find(*ShiftJis(c.value)), std::string::npos) << c.what;
    } else {
      EXPECT_NE(file.find(std::string(c.value) + "\r\n"), std::string::npos) << c.what;
      EXPECT_EQ(file.find('?'), std::string::npos) << c.what;
    }
    const auto fromShiftJis = [](const std::string& bytes) {
      std::string out = bytes;
      for (const auto& [utf8, sjis] :
           {std::pair<std::string, std::string>{"保存", "\x95\xdb\x91\xb6"},
            {"メモ", "\x83\x81\x83\x82"}})
        for (std::size_t at; (at = out.find(sjis)) != std::string::npos;)
          out.replace(at, sjis.size(), utf8);
      return out;
    };
    int lines = 0;
    EXPECT_EQ(ParseSettings(file, TSettings{}, fromShiftJis, &lines), settings) << c.what;
    EXPECT_EQ(lines, 17) << c.what;
  }
  // Pinned: the example with a Shift-JIS folder is today's 17 lines, without a mark.
  TSettings pinned = Example();
  pinned.folder = "C:\\保存";
  EXPECT_EQ(FormatSettings(pinned, ShiftJis),
            "C:"
            "\\\x95\xdb\x91\xb6\r\n1\r\n2\r\nmemo\r\n12\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n2\r\n1\r\n"
            "1\r\nlog"
            "\r\n1\r\n1\r\n");
}

// A file behind the mark has its texts in UTF-8: the code page's conversion is not applied.
TEST(SettingsFile, AFileWithTheMarkIsReadAsUtf8) {
  const auto cp = [](const std::string& s) { return "cp:" + s; };
  const TSettings read = ParseSettings(
      "\xEF\xBB\xBF"
      "C:\\한\r\n1\r\n1\r\n絵😀\r\n3\r\n",
      TSettings{}, cp);
  EXPECT_EQ(read.folder, "C:\\한");
  EXPECT_EQ(read.baseName, "絵😀");
  EXPECT_EQ(read.number, 3);
  EXPECT_EQ(ParseSettings("C:\\x\r\n", TSettings{}, cp).folder, "cp:C:\\x");  // no mark
}

// Numbers as atol reads them; a flag is any number but 0; texts keep everything but the CR.
TEST(SettingsFile, LinesAreReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* numberLine;
    int number;
  } cases[] = {{"12", 12},     {"  +7x", 7},
               {"-3", -3},     {"", 0},
               {"abc", 0},     {"99999999999999", 2147483647},
               {"\t42\r", 42}, {"-99999999999999", -2147483647}};
  for (const Case& c : cases) {
    const std::string file = std::string("f\n0\n1\nname \t\n") + c.numberLine + "\n" + c.numberLine;
    const TSettings s = ParseSettings(file, TSettings{}, Same);
    EXPECT_EQ(s.number, c.number) << c.numberLine;
    EXPECT_EQ(s.upperCase, c.number != 0) << c.numberLine;
    EXPECT_EQ(s.baseName, "name \t");
  }
}

// What a file does not have keeps the value passed in, except lines 16 and 17, which a file
// without them takes from line 12 (pictures, texts or both).
TEST(SettingsFile, MissingLinesKeepTheGivenValues) {
  TSettings missing = Example();
  missing.autoSavePicture = false;
  missing.autoSaveText = false;
  int lines = -1;
  const TSettings none = ParseSettings("", missing, Same, &lines);
  EXPECT_EQ(lines, 0);
  EXPECT_EQ(none.folder, missing.folder);
  EXPECT_EQ(none.textExt, "log");
  EXPECT_TRUE(none.autoSavePicture);  // line 12 (2, both) as the window's menu gives it
  EXPECT_TRUE(none.autoSaveText);

  struct Case {
    const char* target;  // line 12
    bool picture, text;
  } cases[] = {{"0", true, false}, {"1", false, true}, {"2", true, true}};
  for (const Case& c : cases) {
    std::string file = "f\r\n0\r\n1\r\nm\r\n3\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n";
    file += std::string(c.target) + "\r\n0\r\n1\r\ntxt\r\n";  // 15 lines
    const TSettings s = ParseSettings(file, missing, Same, &lines);
    EXPECT_EQ(lines, 15);
    EXPECT_EQ(s.textExt, "txt");
    EXPECT_EQ(s.autoSavePicture, c.picture) << c.target;
    EXPECT_EQ(s.autoSaveText, c.text) << c.target;
    const TSettings sixteen = ParseSettings(file + "0\r\n", missing, Same);
    EXPECT_FALSE(sixteen.autoSavePicture) << c.target;
    EXPECT_EQ(sixteen.autoSaveText, c.text) << c.target;
  }
}

TEST(SettingsFile, BareLineFeedsLastLineWithoutEndAndLinesBeyondTheSeventeenth) {
  const TSettings s = ParseSettings("d\n2\n0\nx\n5", TSettings{}, Same);
  EXPECT_EQ(s.folder, "d");
  EXPECT_EQ(s.format, 2);
  EXPECT_EQ(s.number, 5);
  std::string longer = kExampleFile;
  longer += "0\r\n1\r\nextra\r\nmore\r\n";  // lines 18 and 19 at their defaults, then more
  EXPECT_EQ(FormatSettings(ParseSettings(longer, TSettings{}, Same), Same), kExampleFile);
}

// The UTF-8 option is an 18th line, written only when set: with it off the file is the 17 lines
// earlier versions wrote, and a file of 17 lines (from an earlier run) has it off.
TEST(SettingsFile, TheUtf8OptionIsAnEighteenthLineWrittenOnlyWhenSet) {
  TSettings on = Example();
  on.utf8Text = true;
  const std::string written = FormatSettings(on, Same);
  EXPECT_EQ(written, std::string(kExampleFile) + "1\r\n");
  int lines = 0;
  EXPECT_TRUE(ParseSettings(written, TSettings{}, Same, &lines).utf8Text);
  EXPECT_EQ(lines, 18);
  EXPECT_FALSE(ParseSettings(kExampleFile, on, Same).utf8Text);
  EXPECT_FALSE(ParseSettings(std::string(kExampleFile) + "0\r\n", on, Same).utf8Text);
}

// The smallest PNG is on by default and a 19th line only when turned off (the 18th then
// written too, as it is); a file without it, of any earlier version, has it on.
TEST(SettingsFile, TheSmallestPngOptionIsANineteenthLineWrittenOnlyWhenOff) {
  struct Case {
    bool utf8, smallest;
    std::string after;  // the lines written after the 17th
  } cases[] = {{false, true, ""},
               {true, true, "1\r\n"},
               {false, false, "0\r\n0\r\n"},
               {true, false, "1\r\n0\r\n"}};
  for (const Case& c : cases) {
    TSettings s = Example();
    s.utf8Text = c.utf8;
    s.smallestPng = c.smallest;
    const std::string written = FormatSettings(s, Same);
    EXPECT_EQ(written, std::string(kExampleFile) + c.after);
    const TSettings back = ParseSettings(written, TSettings{}, Same);
    EXPECT_EQ(back.utf8Text, c.utf8);
    EXPECT_EQ(back.smallestPng, c.smallest);
  }
  TSettings off;
  off.smallestPng = false;
  EXPECT_TRUE(ParseSettings(kExampleFile, off, Same).smallestPng);
  EXPECT_TRUE(ParseSettings(std::string(kExampleFile) + "1\r\n", off, Same).smallestPng);
}

// Staying in the notification area (line 21) and the hotkey (line 22) are off by default and
// written only when set: the lines before them are then written as they are.
TEST(SettingsFile, TheTrayAndHotkeyOptionsAreLinesTwentyOneAndTwentyTwo) {
  struct Case {
    bool stay;
    int hotKey;
    std::string after;  // the lines written after the 17th
  } cases[] = {{false, 0, ""},
               {true, 0, "0\r\n1\r\n0\r\n1\r\n"},
               {false, 0x20053, "0\r\n1\r\n0\r\n0\r\n131155\r\n"},
               {true, 0x60053, "0\r\n1\r\n0\r\n1\r\n393299\r\n"}};
  for (const Case& c : cases) {
    TSettings s = Example();
    s.stayInTray = c.stay;
    s.hotKey = c.hotKey;
    const std::string written = FormatSettings(s, Same);
    EXPECT_EQ(written, std::string(kExampleFile) + c.after) << c.hotKey;
    const TSettings back = ParseSettings(written, TSettings{}, Same);
    EXPECT_EQ(back.stayInTray, c.stay);
    EXPECT_EQ(back.hotKey, c.hotKey);
    EXPECT_EQ(back, s);
  }
  // An earlier version's file has neither, whatever the start's values were.
  TSettings set;
  set.stayInTray = true;
  set.hotKey = 0x20053;
  const TSettings earlier = ParseSettings(kExampleFile, set, Same);
  EXPECT_FALSE(earlier.stayInTray);
  EXPECT_EQ(earlier.hotKey, 0);
}

// Saving rich texts in their own form (line 23) is off by default and written only when on; the
// lines before it are then written as they are.
TEST(SettingsFile, RichTextsInTheirOwnFormAreLineTwentyThree) {
  TSettings s = Example();
  s.richText = true;
  const std::string written = FormatSettings(s, Same);
  EXPECT_EQ(written, std::string(kExampleFile) + "0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n");
  EXPECT_EQ(ParseSettings(written, TSettings{}, Same), s);
  s.richText = false;
  EXPECT_EQ(FormatSettings(s, Same), kExampleFile);
  TSettings on;
  on.richText = true;
  EXPECT_FALSE(ParseSettings(kExampleFile, on, Same).richText);
}

}  // namespace

namespace {

// Line 12's numbers: 0 pictures, 1 texts, anything else both; each target writes its own.
TEST(SettingsFile, TheAutomaticSavingTargetOfLineTwelve) {
  const struct {
    int line;
    TAutoTarget target;
    bool pictures, texts;
  } cases[] = {{0, TAutoTarget::Pictures, true, false},
               {1, TAutoTarget::Texts, false, true},
               {2, TAutoTarget::Both, true, true},
               {7, TAutoTarget::Both, true, true},
               {-1, TAutoTarget::Both, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(AutoTargetOfLine(c.line), c.target) << c.line;
    EXPECT_EQ(TakesPictures(c.target), c.pictures) << c.line;
    EXPECT_EQ(TakesTexts(c.target), c.texts) << c.line;
    EXPECT_EQ(AutoTargetOfLine(LineOfAutoTarget(c.target)), c.target) << c.line;
  }
  EXPECT_EQ(LineOfAutoTarget(TAutoTarget::Both), 2);
}

}  // namespace
