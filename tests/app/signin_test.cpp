// Starting at sign-in: the command the per-user entry holds, read back whole whatever the paths
// hold; the option writing and removing it; an entry of a moved program following it; and a
// start at sign-in staying in the notification area.
#include "app/signin.h"

#include <gtest/gtest.h>

#include "tests/app/startfixture.h"

namespace {

TEST(SignInCommand, EveryPathComesBackWhole) {
  const TSignInStart starts[] = {
      {"C:\\Program Files\\MEMOTRAY\\memotray.exe", "D:\\メモ 保存"},
      {"C:\\m.exe", "C:\\"},  // a drive root: its backslash must not escape the quote
      {"\\\\server\\share\\m t.exe", "E:\\a\\\\b\\\\"},
      {"C:\\😀\\memotray.exe", "C:\\tab\there"},
  };
  for (const TSignInStart& start : starts) {
    const std::string command = SignInCommandOf(start);
    EXPECT_EQ(SignInStartOf(command), start) << command;
  }
  EXPECT_EQ(SignInCommandOf({"C:\\m.exe", "C:\\"}), "\"C:\\m.exe\" /signin \"C:\\\\\"");
}

TEST(SignInCommand, OtherCommandsAreNotThisProgramsEntry) {
  for (const char* command :
       {"", "\"C:\\m.exe\"", "\"C:\\m.exe\" /other \"D:\\\"", "\"C:\\m.exe\" /signin",
        "\"C:\\m.exe\" /signin \"D:\\x\" extra", "\"\" /signin \"D:\\x\""})
    EXPECT_FALSE(SignInStartOf(command)) << command;
}

TEST(CommandLineArguments, SplitAsTheSystemsRuntimeDoes) {
  const struct {
    const char* line;
    std::vector<std::string> arguments;
  } cases[] = {
      {"a b\tc", {"a", "b", "c"}},        {"\"a b\" c", {"a b", "c"}},
      {"a\\\\\\\"b", {"a\\\"b"}},     // 2n+1 backslashes and a quote: n and a quote
      {"\"a\\\\\" b", {"a\\", "b"}},  // 2n and a quote: n, the quote delimits
      {"a\\b\\\\c", {"a\\b\\\\c"}},   // backslashes without a quote stay
      {"\"a\"\"b\"", {"a\"b"}},       // "" inside quotes
      {"  \"\"  x", {"", "x"}},       // an empty argument
      {"\"unended arg", {"unended arg"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLineArguments(c.line), c.arguments) << c.line;
}

class SignInTest : public StartTest {
 protected:
  std::map<std::string, std::string>& Entries() { return platform_.shell.signIn; }
};

TEST_F(SignInTest, TheOptionWritesAndRemovesThePresentUsersEntry) {
  EXPECT_EQ(start_->StartAtSignIn.Caption(), "Windows の起動時に開始");
  EXPECT_FALSE(start_->StartAtSignIn.Checked());
  start_->StartAtSignIn.UserClick();
  EXPECT_TRUE(start_->StartAtSignIn.Checked());
  ASSERT_EQ(Entries().count(kSignInName), 1u);
  EXPECT_EQ(SignInStartOf(Entries()[kSignInName]),
            (TSignInStart{platform_.shell.programPath, Dir()}));
  start_->StartAtSignIn.UserClick();
  EXPECT_FALSE(start_->StartAtSignIn.Checked());
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SignInTest, TheCheckShowsTheSystemsEntryAndARefusalIsSaid) {
  Entries()[kSignInName] = "\"C:\\other.exe\" /something";  // not ours, but an entry all the same
  Restart();
  EXPECT_TRUE(start_->StartAtSignIn.Checked());
  EXPECT_EQ(Entries()[kSignInName], "\"C:\\other.exe\" /something");  // left as it is
  platform_.shell.signInRefused = true;
  TakeMessages();
  start_->StartAtSignIn.UserClick();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Windows の起動時に開始する設定を変更できませんでした"});
  EXPECT_TRUE(start_->StartAtSignIn.Checked());  // as the system still has it
}

TEST_F(SignInTest, TheEntryFollowsTheProgramWhenItIsMoved) {
  Entries()[kSignInName] = SignInCommandOf({"C:\\old place\\memotray.exe", "D:\\settings"});
  Restart();
  EXPECT_EQ(SignInStartOf(Entries()[kSignInName]),
            (TSignInStart{platform_.shell.programPath, "D:\\settings"}));
  EXPECT_TRUE(start_->StartAtSignIn.Checked());
}

TEST_F(SignInTest, AStartAtSignInStaysInTheNotificationAreaWhenTheProgramLivesThere) {
  startedAtSignIn_ = true;
  Restart();
  EXPECT_TRUE(app_->ShowMainForm);  // not living in the notification area: the window shows
  start_->StayInTray.UserClick();
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  Restart();
  EXPECT_FALSE(app_->ShowMainForm);
  EXPECT_FALSE(start_->State.mainShown);
  EXPECT_EQ(platform_.shell.icons.size(), 1u);
  startedAtSignIn_ = false;  // the person's own start shows the window
  Restart();
  EXPECT_TRUE(app_->ShowMainForm);
}

}  // namespace
