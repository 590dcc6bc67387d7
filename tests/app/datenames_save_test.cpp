// Names with the date, sub-folders and a text's first words, as the main window saves them:
// against the clock the test sets, into the test's folder.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/startfixture.h"
#include "tests/common/readall.h"

namespace {

class DateNamesTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    platform_.localTime = {2026, 12, 14, 9, 5, 7};
    TakeMessages();
  }
  void Base(const std::string& base) { start_->BaseName.UserSetText(base); }
  void AutoSaveTexts() {
    start_->AutoSaveBox.UserClick();
    start_->AutoTargetTexts.UserClick();
  }
  void CopyText(const std::string& text) { platform_.clipboard.OtherProgramCopies({}, text); }
  void CopyPicture() {
    TBitmap picture(3, 2, 24);
    platform_.clipboard.OtherProgramCopies(picture, {});
  }
  void Click() { start_->SaveButton.OnClick(&start_->SaveButton); }
  std::string Saved(const std::filesystem::path& name) const { return ReadAll(folder_ / name); }
  std::string Shown() const { return start_->NextFileName.Caption(); }
};

// A base with the month as a sub-folder: the folder is made on the first save, the file goes in
// it, the list goes on showing the chosen folder, and the number moves on.
TEST_F(DateNamesTest, ASubFolderByDateIsMadeOnTheFirstSave) {
  Base("%Y-%m\\shot-");
  const std::string sep(1, platform_.PathDelimiter());
  EXPECT_EQ(Shown(), "2026-12" + sep + "shot-00.jpg");
  CopyText("first");
  Click();
  CopyText("second");
  Click();
  EXPECT_TRUE(std::filesystem::is_directory(folder_ / "2026-12"));
  EXPECT_EQ(Saved("2026-12/shot-00.txt"), "first\r\n");
  EXPECT_EQ(Saved("2026-12/shot-01.txt"), "second\r\n");
  EXPECT_EQ(Files(), std::vector<std::string>{"2026-12"});  // nothing beside the folder
  EXPECT_EQ(start_->FileList.Count(), 0);
  EXPECT_EQ(Shown(), "2026-12" + sep + "shot-02.txt");
  EXPECT_TRUE(TakeMessages().empty());
  // The folder list shows the folder made, to be chosen.
  const auto& folders = start_->FolderList.Items();
  EXPECT_TRUE(std::any_of(folders.begin(), folders.end(),
                          [](const auto& entry) { return entry.text == "2026-12"; }));
}

// The shown name follows the clock while the base carries its fields; no timer runs otherwise.
TEST_F(DateNamesTest, TheShownNameFollowsTheClock) {
  const std::size_t timersBefore = platform_.windows.Timers();
  Base("%H%M%S-");
  EXPECT_EQ(Shown(), "090507-00.jpg");
  EXPECT_EQ(platform_.windows.Timers(), timersBefore + 1);
  platform_.localTime.second = 8;
  platform_.windows.FireTimers();
  EXPECT_EQ(Shown(), "090508-00.jpg");
  Base("memo");
  EXPECT_EQ(platform_.windows.Timers(), timersBefore);
  // The time of the file is the time of its save, not of the name shown before it.
  Base("%H%M%S-");
  platform_.localTime.second = 30;
  CopyText("late");
  Click();
  EXPECT_EQ(Saved("090530-00.txt"), "late\r\n");
}

// Two automatic saves within one second without the number: the second takes "-2", nothing is
// replaced and nothing asked.
TEST_F(DateNamesTest, TwoSavesInOneSecondKeepBothFiles) {
  Base("%Y%m%d_%H%M%S");
  start_->NumberInNameBox.UserClick();
  AutoSaveTexts();
  CopyText("one");
  CopyText("two");
  EXPECT_EQ(Saved("20261214_090507.txt"), "one\r\n");
  EXPECT_EQ(Saved("20261214_090507-2.txt"), "two\r\n");
  EXPECT_TRUE(TakeMessages().empty());
}

// A name no file can have is refused before anything is written, with the name error once for
// each save (a click, or an automatic save).
TEST_F(DateNamesTest, NamesNoFileCanHaveAreRefusedOncePerSave) {
  struct Case {
    const char* what;
    std::string base;
    const char* saying;  // a part of the message
  } cases[] = {
      {"a colon", "%H:%M", "使えない文字"},
      {"a device", "CON", "装置"},
      {"a device as a folder", "nul\\x", "フォルダ名"},
      {"a folder above", "..\\x", "フォルダ名"},
      {"too long", std::string(300, 'a'), "長すぎる"},
  };
  for (const Case& c : cases) {
    Restart();
    platform_.localTime = {2026, 12, 14, 9, 5, 7};
    Base(c.base);
    start_->NumberInNameBox.UserClick();  // "CON00" would be no device's name
    TakeMessages();
    CopyText("words");
    Click();
    AutoSaveTexts();
    CopyText("more words");
    const std::vector<std::string> said = TakeMessages();
    ASSERT_EQ(said.size(), 2u) << c.what;
    for (const std::string& text : said) EXPECT_NE(text.find(c.saying), std::string::npos) << text;
    EXPECT_TRUE(Files().empty()) << c.what;
  }
  // With the number: not numbered either.
  Restart();
  Base("%H:%M-");
  start_->NumberInNameBox.UserClick();
  CopyText("words");
  Click();
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(start_->NumberEdit.Text(), "00");
  EXPECT_TRUE(Files().empty());
}

// The first words of a copied text name its file; the shown name follows the copy; a private
// copy is never read for it, and a picture has no words (alone, they name nothing).
TEST_F(DateNamesTest, ATextsFirstWordsNameIt) {
  Base("%t-");
  CopyText("Meeting: notes\r\nsecond line");
  EXPECT_EQ(Shown(), "Meeting_ notes-00.jpg");
  AutoSaveTexts();
  CopyText("Shopping list\r\nmilk");
  EXPECT_EQ(Saved("Shopping list-00.txt"), "Shopping list\r\nmilk\r\n");
  platform_.clipboard.OtherProgramCopies({}, "hunter2", {{TClipFormat::ExcludeFromMonitor, {}}});
  EXPECT_EQ(Shown().find("hunter2"), std::string::npos);
  // A picture by the words alone: nothing to name it by.
  Restart();
  Base("%t");
  start_->NumberInNameBox.UserClick();
  start_->FormatChoice.UserSelect(1);
  TakeMessages();
  CopyPicture();
  Click();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"ファイル名が確定されていません"});
  EXPECT_EQ(Files(), std::vector<std::string>{"Shopping list-00.txt"});
}

// A file where the sub-folder would go: said, and nothing written.
TEST_F(DateNamesTest, AFileInTheSubFoldersPlaceIsSaid) {
  Touch({"2026"});
  Base("%Y\\shot");
  CopyText("words");
  Click();
  const std::vector<std::string> said = TakeMessages();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("2026"), std::string::npos);
  EXPECT_EQ(Files(), std::vector<std::string>{"2026"});
  EXPECT_EQ(start_->NumberEdit.Text(), "00");
}

}  // namespace

namespace {

// The base string with its fields is kept as typed in the settings, in either letter case: the
// letter case of a field's letter is its meaning.
TEST_F(DateNamesTest, TheSettingsKeepTheFields) {
  for (bool upper : {false, true}) {
    Restart();
    if (upper) start_->ExtensionCase.UserClick();
    Base(upper ? "SHOT-%Y-%m\\%d_%H%M%S-%t" : "shot-%Y-%m\\%d_%H%M%S-%t");
    start_->KeepSettingsBox.UserClick();
    start_->Quit.UserClick();
    Restart();
    EXPECT_EQ(start_->BaseName.Text(),
              upper ? "SHOT-%Y-%m\\%d_%H%M%S-%t" : "shot-%Y-%m\\%d_%H%M%S-%t");
    start_->KeepSettingsBox.UserClick();  // not kept: the next start has the default settings again
    start_->Quit.UserClick();
  }
}

}  // namespace
