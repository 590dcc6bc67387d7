// The settings file: its 17 lines, written on closing and read back at the next start.
#include "app/settings.h"

#include <filesystem>
#include <fstream>

#include "tests/app/startfixture.h"
#include "tests/common/readall.h"
#include "ui/paths.h"

namespace {

class SettingsTest : public StartTest {
 protected:
  std::filesystem::path Ini() const { return folder_ / "memotray.ini"; }
  // A settings file of the given lines, each ended by CR LF.
  void WriteIni(const std::vector<std::string>& lines) {
    std::ofstream out(Ini(), std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }
  std::vector<std::string> Lines(std::string folderLine, std::string format, std::string style,
                                 std::string target, std::string pictureFormat) {
    return {folderLine, format, style,  "memo",        "12", "0",   "0", "1", "1",
            "1",        "1",    target, pictureFormat, "1",  "TXT", "1", "0"};
  }
};

TEST_F(SettingsTest, WritesTheSeventeenLinesOfTheExample) {
  std::filesystem::create_directory(folder_ / "work");
  TStart& s = *start_;
  OpenFolder(folder_ / "work");
  s.FormatChoice.UserSelect(1);
  s.BaseName.UserSetText("memo");
  s.NumberEdit.UserSetText("12");
  s.EmptyAfterSave.UserClick();
  s.AutoSaveBox.UserClick();
  s.KeepSettingsBox.UserClick();
  s.Quit.UserClick();
  const std::string expected =
      Utf8FromPath(folder_ / "work") +
      "\r\n1\r\n1\r\nmemo\r\n12\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n0\r\n1\r\n1\r\nTXT\r\n1\r\n0\r\n";
  EXPECT_EQ(ReadAll(Ini()), expected);
}

// The settings model's defaults are the program's: a first start keeps exactly them.
TEST_F(SettingsTest, AFirstStartHasTheDefaultSettings) {
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  TSettings first;
  first.folder = Dir();
  first.keepSettings = true;
  EXPECT_EQ(ReadAll(Ini()), FormatSettings(first, [](const std::string& t) { return t; }));
}

TEST_F(SettingsTest, ClosingWithSettingsKeptRestoresThemAtTheNextStart) {
  std::filesystem::create_directory(folder_ / "保存先");
  TStart& s = *start_;
  OpenFolder(folder_ / "保存先");
  s.FormatChoice.UserSelect(2);
  s.NumberStyleChoice.UserSelect(2);
  s.BaseName.UserSetText("メモ");
  s.NumberEdit.UserSetText("42");
  s.ExtensionCase.UserClick();
  s.EmptyAfterSave.UserClick();
  s.OverwriteBox.UserClick();
  s.AutoTargetBoth.UserClick();
  s.AutoSaveBox.UserClick();
  s.NumberInNameBox.UserClick();
  s.NumberInNameBox.UserClick();
  s.State.textExt = "log";
  s.KeepSettingsBox.UserClick();
  platform_.clipboard.text = "text";
  s.UserCloseBox();
  Restart();
  TStart& t = *start_;
  EXPECT_EQ(t.DestinationFolder.Caption(), Utf8FromPath(folder_ / "保存先"));
  EXPECT_EQ(t.FormatChoice.ItemIndex(), 2);
  EXPECT_EQ(t.NumberStyleChoice.ItemIndex(), 2);
  EXPECT_EQ(t.BaseName.Text(), "メモ");
  EXPECT_EQ(t.NumberEdit.Text(), "042");
  EXPECT_TRUE(t.State.upperCase);
  EXPECT_EQ(t.ExtensionCase.Caption(), "小文字ファイル名");
  EXPECT_EQ(t.NextFileName.Caption(), "メモ042.BMP");
  EXPECT_TRUE(t.EmptyAfterSave.Checked());
  EXPECT_EQ(t.ClipboardCaption.Font().Color, clRed);
  EXPECT_FALSE(t.OverwriteBox.Checked());
  EXPECT_TRUE(t.KeepSettingsBox.Checked());
  EXPECT_TRUE(t.AutoSaveBox.Checked());
  EXPECT_TRUE(t.State.autoSave);
  EXPECT_EQ(t.AutoSaveSign.Caption(), "自動保存");
  EXPECT_TRUE(t.AutoTargetBoth.Checked());
  EXPECT_FALSE(t.AutoTargetPictures.Checked());
  EXPECT_TRUE(t.AutoFormatSign.Visible());
  EXPECT_TRUE(t.AutoTextExtSign.Visible());
  EXPECT_EQ(t.State.textExt, "log");
  EXPECT_EQ(t.FormatChoice.Items()[3], "LOG");
  EXPECT_FALSE(platform_.clipboard.text || platform_.clipboard.picture);
}

TEST_F(SettingsTest, ClosingWithoutKeepingThemStartsFromTheDefaults) {
  start_->BaseName.UserSetText("gone");
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  ASSERT_TRUE(std::filesystem::exists(Ini()));
  Restart();
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  EXPECT_FALSE(std::filesystem::exists(Ini()));
  Restart();
  EXPECT_EQ(start_->BaseName.Text(), "");
  EXPECT_EQ(start_->NextFileName.Caption(), "00.jpg");
}

TEST_F(SettingsTest, LinesAreReadAsTheFileHasThem) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int format, style;
    const char* label7;
    int pictureFormat;
  };
  const Case cases[] = {
      {"text format keeps line 13", Lines(Dir(), "3", "1", "0", "2"), 3, 1, "BMP", 2},
      {"bmp decides the picture format", Lines(Dir(), "2", "1", "0", "0"), 2, 1, "BMP", 2},
      {"style past the last item", Lines(Dir(), "0", "7", "0", "1"), 0, 2, "PNG", 1},
  };
  for (const Case& c : cases) {
    WriteIni(c.lines);
    Restart();
    EXPECT_EQ(start_->FormatChoice.ItemIndex(), c.format) << c.name;
    EXPECT_EQ(start_->NumberStyleChoice.ItemIndex(), c.style) << c.name;
    EXPECT_EQ(start_->AutoFormatSign.Caption(), c.label7) << c.name;
    EXPECT_EQ(start_->State.autoPictureFormat, c.pictureFormat) << c.name;
  }
}

// Every format, the newest included, is the chosen one again after a restart, and a click then
// saves a picture in it (a text for the text format).
TEST_F(SettingsTest, EveryFormatSurvivesARestart) {
  for (const TFileFormat format : kFormats) {
    const int index = IndexOfFormat(format);
    start_->FormatChoice.UserSelect(index);
    start_->BaseName.UserSetText("f" + std::to_string(index) + "-");
    start_->KeepSettingsBox.UserClick();
    start_->Quit.UserClick();
    Restart();
    EXPECT_EQ(start_->FormatChoice.ItemIndex(), index) << index;
    EXPECT_EQ(start_->State.format, format) << index;
    EXPECT_TRUE(start_->KeepSettingsBox.Checked()) << index;
    if (format == TFileFormat::Text)
      platform_.clipboard.OtherProgramCopies({}, "words");
    else
      platform_.clipboard.OtherProgramCopies(TBitmap(8, 8, 24), {});
    TakeMessages();
    const std::string name = start_->NextFileName.Caption();
    EXPECT_TRUE(name.ends_with("." + Extension(format, "txt"))) << name;
    start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
    start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
    EXPECT_TRUE(TakeMessages().empty()) << index;
    EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
    start_->KeepSettingsBox.UserClick();  // unchecked, as the next round's start expects it
  }
}

TEST_F(SettingsTest, AFormatNumberNoFormatHasReadsAsTheFirstVersionsReadIt) {
  const struct {
    const char* line;
    std::optional<TFileFormat> format;
  } cases[] = {{"4", TFileFormat::WebP}, {"9", TFileFormat::Text}, {"-7", std::nullopt}};
  for (const auto& c : cases) {
    WriteIni(Lines(Dir(), c.line, "1", "0", "1"));
    Restart();
    EXPECT_EQ(start_->State.format, c.format) << c.line;
  }
}

TEST_F(SettingsTest, FlagsAndNumbersReadLikeAtol) {
  std::vector<std::string> lines = Lines(Dir(), "0", "1", "1", "0");
  lines[4] = "x";      // the number
  lines[8] = "5";      // overwrite: any value but 0 is set
  lines[13] = " -0z";  // the sequence number switch: 0
  lines[15] = "0";     // the target: texts only, as line 12 says
  lines[16] = "7";
  WriteIni(lines);
  Restart();
  EXPECT_EQ(start_->State.number, 0);
  EXPECT_TRUE(start_->OverwriteBox.Checked());
  EXPECT_FALSE(start_->NumberInNameBox.Checked());
  EXPECT_TRUE(start_->AutoTargetTexts.Checked());
  EXPECT_TRUE(start_->AutoTextExtSign.Visible());
  EXPECT_FALSE(start_->AutoFormatSign.Visible());
}

// The number past the top of its style is kept across a restart; one outside what a save takes
// starts at the nearest end.
TEST_F(SettingsTest, TheNumberIsKeptPastTheTopOfItsStyle) {
  struct Case {
    const char* line;
    int number;
    const char* shown;
  } cases[] = {{"1234", 1234, "1234"},
               {"40000", 40000, "40000"},
               {"-3", 0, "00"},
               {"5000000", kLastNumber, "999999"}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines(Dir(), "0", "1", "0", "0");
    lines[4] = c.line;
    lines[9] = "1";  // the settings kept
    WriteIni(lines);
    Restart();
    EXPECT_EQ(start_->State.number, c.number) << c.line;
    EXPECT_EQ(start_->NumberEdit.Text(), c.shown) << c.line;
    start_->Quit.UserClick();
    const std::string written = ReadAll(Ini());
    EXPECT_NE(written.find("\r\nmemo\r\n" + std::to_string(c.number) + "\r\n"),
              std::string::npos)
        << c.line;  // line 5, after the base string
  }
}

// A remembered folder that is gone is said once at start, naming both folders.
TEST_F(SettingsTest, MissingFolderFallsBackToTheStartUpDirectory) {
  const std::string gone = Utf8FromPath(folder_ / "no-longer-here");
  WriteIni(Lines(gone, "1", "1", "0", "1"));
  TakeMessages();
  Restart();
  EXPECT_EQ(start_->DestinationFolder.Caption(), Dir());
  EXPECT_EQ(start_->FolderList.Directory(), Dir());
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 1);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, "前回の保存先フォルダが見つかりません:\n" + gone +
                                            "\n\n次のフォルダに保存します:\n" + Dir());
  EXPECT_EQ(platform_.messages[0].caption, "保存先フォルダ");
  EXPECT_EQ(platform_.messages[0].buttons, mbOK);
}

// A folder, a base string and a text extension the code page lacks (Hangul, an emoji) are kept
// whole: the file is UTF-8 behind its mark, and the next start has them all.
TEST_F(SettingsTest, CharactersTheCodePageLacksSurviveARestart) {
  std::filesystem::create_directory(folder_ / PathFromUtf8("保存😀한"));
  TStart& s = *start_;
  OpenFolder(folder_ / PathFromUtf8("保存😀한"));
  s.BaseName.UserSetText("絵😀");
  s.State.textExt = "한";
  s.KeepSettingsBox.UserClick();
  s.Quit.UserClick();
  const std::string written = ReadAll(Ini());
  EXPECT_TRUE(written.starts_with("\xEF\xBB\xBF" + Dir())) << written;
  EXPECT_EQ(written.find('?'), std::string::npos) << written;
  TakeMessages();
  Restart();
  EXPECT_EQ(start_->DestinationFolder.Caption(), Utf8FromPath(folder_ / PathFromUtf8("保存😀한")));
  EXPECT_EQ(start_->BaseName.Text(), "絵😀");
  EXPECT_EQ(start_->State.textExt, "한");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(SettingsTest, LongLinesAndAShortFileDoNotBreakTheStart) {
  const std::string deep = Utf8FromPath(folder_ / std::string(120, 'd'));
  std::filesystem::create_directory(PathFromUtf8(deep));
  WriteIni({deep, "1", "1", std::string(300, 'b')});
  Restart();
  EXPECT_EQ(start_->DestinationFolder.Caption(), deep);
  EXPECT_EQ(start_->BaseName.Text(), std::string(300, 'b'));
  EXPECT_EQ(start_->State.textExt, "TXT");  // the lines the file does not have keep their defaults
  TStart& s = *start_;
  s.MakeSavePath();
  EXPECT_EQ(s.State.savePath, deep + platform_.PathDelimiter() + s.NextFileName.Caption());
}

// A settings file that cannot be written (here a folder holds its name) is reported in the
// standard error box, and the program closes all the same; the old content is not touched.
TEST_F(SettingsTest, AFailedWriteIsReportedAndTheProgramStillCloses) {
  std::filesystem::create_directories(Ini() / "kept");
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_NE(platform_.errors[0].text.find("memotray.ini"), std::string::npos)
      << platform_.errors[0].text;
  EXPECT_TRUE(platform_.terminated);
  EXPECT_TRUE(std::filesystem::is_directory(Ini() / "kept"));
  // Such a file cannot be read either: the next start keeps the defaults.
  Restart();
  EXPECT_EQ(start_->State.textExt, "TXT");
}

// A file cut short keeps the window's default for every line it does not have: no name-error
// boxes from an empty style line, the text extension "TXT", the options as designed.
TEST_F(SettingsTest, MissingLinesKeepTheDefaults) {
  Restart();
  TakeMessages();
  const TStart& defaults = *start_;
  const bool overwrite = defaults.OverwriteBox.Checked(), keep = defaults.KeepSettingsBox.Checked();
  const int style = defaults.NumberStyleChoice.ItemIndex();
  for (std::size_t lines : {0u, 1u, 3u, 8u, 14u, 16u}) {
    std::vector<std::string> all = Lines(Dir(), "1", "2", "0", "1");
    all.resize(lines);
    WriteIni(all);
    Restart();
    const TStart& s = *start_;
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{}) << lines << " lines";
    EXPECT_EQ(s.State.textExt, "TXT") << lines;
    EXPECT_EQ(s.FormatChoice.ItemIndex(), lines > 1 ? 1 : 0) << lines;
    EXPECT_EQ(s.NumberStyleChoice.ItemIndex(), lines > 2 ? 2 : style) << lines;
    EXPECT_EQ(s.BaseName.Text(), lines > 3 ? "memo" : "") << lines;
    EXPECT_EQ(s.State.number, lines > 4 ? 12 : 0) << lines;
    EXPECT_EQ(s.OverwriteBox.Checked(), lines > 8 ? true : overwrite) << lines;
    EXPECT_EQ(s.KeepSettingsBox.Checked(), lines > 9 ? true : keep) << lines;
    EXPECT_EQ(s.AutoSaveBox.Checked(), lines > 10) << lines;
    EXPECT_TRUE(s.AutoTargetPictures.Checked())
        << lines;  // pictures only, by design and by these lines
  }
}

}  // namespace
