// Deleting from the file list: into the waste bin, for good with Shift, nothing on Cancel, and
// what could not go is said once, after the others are gone.
#include <algorithm>
#include <filesystem>

#include "app/deletion.h"
#include "tests/app/startfixture.h"
#include "ui/paths.h"

namespace {

using DeleteTest = StartTest;

TEST_F(DeleteTest, SelectedFilesGoWhereTheCommandSends) {
  struct Case {
    const char* what;
    bool shift;
    // The reply the fake platform gives to the confirmation question, mrOk or mrCancel.
    int answer;
    std::vector<std::string> held;  // held open by another program
    const char* question;
    std::vector<std::string> wasteBin;  // the names that went there, in order
    std::vector<std::string> listAfter;
    const char* said;  // after the others went; "" for nothing
  } cases[] = {
      {"into the waste bin",
       false,
       mrOk,
       {},
       "2 個のファイルを削除しますか",
       {"a.jpg", "c.jpg"},
       {"b.jpg"},
       ""},
      {"for good with Shift",
       true,
       mrOk,
       {},
       "2 個のファイルを完全に削除しますか",
       {},
       {"b.jpg"},
       ""},
      {"Cancel",
       false,
       mrCancel,
       {},
       "2 個のファイルを削除しますか",
       {},
       {"a.jpg", "b.jpg", "c.jpg"},
       ""},
      {"Cancel with Shift",
       true,
       mrCancel,
       {},
       "2 個のファイルを完全に削除しますか",
       {},
       {"a.jpg", "b.jpg", "c.jpg"},
       ""},
      {"one held",
       false,
       mrOk,
       {"a.jpg"},
       "2 個のファイルを削除しますか",
       {"c.jpg"},
       {"a.jpg", "b.jpg"},
       "次のファイルを削除できませんでした:\na.jpg（他のプログラムが使用中です）"},
      {"one held, for good",
       true,
       mrOk,
       {"c.jpg"},
       "2 個のファイルを完全に削除しますか",
       {},
       {"b.jpg", "c.jpg"},
       "次のファイルを削除できませんでした:\nc.jpg（他のプログラムが使用中です）"},
  };
  for (const Case& c : cases) {
    // A fresh start per case keeps one case's list and selection out of the next.
    Restart();
    Touch({"a.jpg", "b.jpg", "c.jpg"});
    TStart& s = *start_;
    s.FileList.Update();
    s.FileList.UserSelect({0, 2});
    // The fake platform's waste bin and held set outlive Restart, so they are emptied here.
    platform_.files.wasteBin.clear();
    platform_.files.held.clear();
    // Held files are keyed by full path, so a deletion of that file fails as in use.
    for (const std::string& name : c.held) platform_.files.held.insert(s.FullPath(name));
    platform_.shiftHeld = c.shift;
    platform_.answers = {c.answer};
    // Drains earlier messages so that only what the click says is counted.
    TakeMessages();
    s.FileListDelete.UserClick();
    const std::vector<std::string> said = TakeMessages();
    // The question always comes first; the failure report is a second message only when the case
    // expects one, and the ASSERT keeps said[1] in range.
    ASSERT_EQ(said.size(), *c.said ? 2u : 1u) << c.what;
    EXPECT_EQ(said[0], c.question) << c.what;
    if (*c.said) {
      EXPECT_EQ(said[1], c.said) << c.what;
    }
    std::vector<std::string> bin;
    for (const std::string& path : c.wasteBin) bin.push_back(s.FullPath(path));
    EXPECT_EQ(platform_.files.wasteBin, bin) << c.what;
    EXPECT_EQ(s.FileList.Items(), c.listAfter) << c.what;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
      const bool listed =
          std::find(c.listAfter.begin(), c.listAfter.end(), name) != c.listAfter.end();
      // A file stays on disk exactly when it stays listed: sent to the bin or deleted for good, it
      // is gone either way, while a held one stays on both.
      EXPECT_EQ(std::filesystem::exists(folder_ / name), listed) << c.what << name;
    }
    // Empties the folder so the next case's Touch starts from nothing.
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      std::filesystem::remove(e.path());
  }
}

// A file gone before its turn is named too; past ten names, how many more.
TEST_F(DeleteTest, WhatCouldNotGoIsNamedAtMostTenTimes) {
  std::vector<std::string> names;
  std::vector<int> all;
  for (int i = 0; i < 13; ++i) {
    names.push_back(std::to_string(10 + i) + ".jpg");
    all.push_back(i);
  }
  Touch(names);
  start_->FileList.Update();
  start_->FileList.UserSelect(all);
  // All thirteen files vanish before the click, so every deletion fails as missing.
  for (const std::string& name : names) std::filesystem::remove(folder_ / name);
  TakeMessages();
  start_->FileListDelete.UserClick();
  const std::vector<std::string> said = TakeMessages();
  ASSERT_EQ(said.size(), 2u);
  std::string expected = "次のファイルを削除できませんでした:";
  for (int i = 0; i < 10; ++i) {
    expected += '\n';
    expected += names[static_cast<std::size_t>(i)];
    expected += "（見つかりません）";
  }
  // Thirteen failures: ten are named, and the last line counts the three left over.
  expected += "\nほか 3 個";
  EXPECT_EQ(said[1], expected);
  // Files that were missing still leave the list.
  EXPECT_EQ(start_->FileList.Count(), 0);
}

TEST(DeleteFailure, EachReasonHasItsWords) {
  EXPECT_EQ(DeleteFailureText(TDeleteFailure::Missing), "見つかりません");
  EXPECT_EQ(DeleteFailureText(TDeleteFailure::InUse), "他のプログラムが使用中です");
  EXPECT_EQ(DeleteFailureText(TDeleteFailure::Denied), "アクセスが拒否されました");
  EXPECT_EQ(DeleteFailureText(TDeleteFailure::Other), "削除できませんでした");
}

}  // namespace
