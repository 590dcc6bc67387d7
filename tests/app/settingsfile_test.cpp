// The settings file's model: its 17 lines read and written without a window.
#include <gtest/gtest.h>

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
    "C:\\メモ\r\n1\r\n2\r\nmemo\r\n12\r\n1\r\n0\r\n1\r\n1\r\n1\r\n1\r\n2\r\n1\r\n1\r\nlog\r\n1\r\n1\r\n";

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

// Numbers as atol reads them; a flag is any number but 0; texts keep everything but the CR.
TEST(SettingsFile, LinesAreReadAsTheCLibraryReadsThem) {
  struct Case {
    const char* numberLine;
    int number;
  } cases[] = {{"12", 12},         {"  +7x", 7},        {"-3", -3},  {"", 0},
               {"abc", 0},         {"99999999999999", 2147483647}, {"\t42\r", 42},
               {"-99999999999999", -2147483647}};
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
  longer += "extra\r\nmore\r\n";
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

}  // namespace
