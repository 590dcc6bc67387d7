// Nothing the person had is destroyed: an automatic save never replaces a file, the number
// goes on past the top of its style, and a copy back that cannot be made leaves the clipboard.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/app/startfixture.h"
#include "tests/common/readall.h"
#include "ui/paths.h"

namespace {

TBitmap Picture(int width, int height) {
  TBitmap b(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[3 * x] = static_cast<std::uint8_t>(x + y);
  return b;
}

class KeepFilesTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  void AutoSave(TMenuItem& target) {
    start_->AutoSaveBox.UserClick();
    target.UserClick();
  }
  void CopyText(const std::string& text) { platform_.clipboard.OtherProgramCopies({}, text); }
  void CopyPicture(int w, int h) { platform_.clipboard.OtherProgramCopies(Picture(w, h), {}); }
  std::string Bytes(const std::string& name) const { return ReadAll(folder_ / name); }
};

// The folder holds the names the save would take: each automatic save takes the first free one,
// the earlier files keep their bytes, and the shown name and number move on with it.
TEST_F(KeepFilesTest, AnAutomaticSaveTakesTheFirstFreeName) {
  struct Case {
    const char* what;
    bool number;        // the name carries the number
    const char* start;  // the number typed before the copies, in the style "#00"
    std::vector<std::string> folder;
    std::vector<std::string> saved;  // by the two copies, in order
    const char* shownAfter;
    const char* numberAfter;
  } cases[] = {
      {"yesterday's files",
       true,
       "00",
       {"memo00.txt", "memo01.txt"},
       {"memo02.txt", "memo03.txt"},
       "memo04.txt",
       "04"},
      {"a gap is filled, then skipped over",
       true,
       "00",
       {"memo01.txt", "memo02.txt"},
       {"memo00.txt", "memo03.txt"},
       "memo04.txt",
       "04"},
      {"the top of the style", true, "99", {}, {"memo99.txt", "memo100.txt"}, "memo101.txt", "101"},
      {"no number", false, "00", {"memo.txt"}, {"memo-2.txt", "memo-3.txt"}, "memo.txt", "00"},
  };
  for (const Case& c : cases) {
    Restart();
    start_->BaseName.UserSetText("memo");
    start_->OverwriteBox.UserClick();  // off: still no question for an automatic save
    start_->NumberEdit.UserSetText(c.start);
    if (!c.number) start_->NumberInNameBox.UserClick();
    Touch(c.folder);
    AutoSave(start_->AutoTargetTexts);
    CopyText("first");
    CopyText("second");
    for (const std::string& old : c.folder) EXPECT_EQ(Bytes(old), "x") << c.what << old;
    ASSERT_EQ(c.saved.size(), 2u);
    EXPECT_EQ(Bytes(c.saved[0]), "first\r\n") << c.what;
    EXPECT_EQ(Bytes(c.saved[1]), "second\r\n") << c.what;
    EXPECT_EQ(Files().size(), c.folder.size() + 2) << c.what;
    EXPECT_EQ(start_->NextFileName.Caption(), c.shownAfter) << c.what;
    EXPECT_EQ(start_->NumberEdit.Text(), c.numberAfter) << c.what;
    // The list chose the file just written.
    const int chosen = start_->FileList.ItemIndex();
    ASSERT_GE(chosen, 0) << c.what;
    EXPECT_EQ(start_->FileList.Items()[static_cast<std::size_t>(chosen)], c.saved[1]);
    EXPECT_TRUE(TakeMessages().empty()) << c.what;
    for (const std::string& name : Files()) std::filesystem::remove(folder_ / name);
  }
}

// A click keeps the overwrite option's meaning: the person sees the name before choosing. With
// the number at the top of its style, a click also goes on past it.
TEST_F(KeepFilesTest, AClickAsksOrReplacesAndGoesPastTheTop) {
  struct Case {
    const char* what;
    bool overwrite;
    int answer;  // to the question, when one is asked
    bool asked;
    const char* after;  // memo99.txt's bytes after the click
  } cases[] = {
      {"overwrite on", true, mrOk, false, "new\r\n"},
      {"asked, yes", false, mrOk, true, "new\r\n"},
      {"asked, cancel", false, mrCancel, true, "old"},
  };
  for (const Case& c : cases) {
    Restart();
    start_->BaseName.UserSetText("memo");
    if (!c.overwrite) start_->OverwriteBox.UserClick();
    start_->NumberEdit.UserSetText("99");
    std::ofstream(folder_ / "memo99.txt", std::ios::binary) << "old";
    TakeMessages();
    CopyText("new");
    platform_.answers = {c.answer};
    start_->SaveButton.OnClick(&start_->SaveButton);
    EXPECT_EQ(Bytes("memo99.txt"), c.after) << c.what;
    EXPECT_EQ(TakeMessages().size(), c.asked ? 1u : 0u) << c.what;
    if (c.answer == mrCancel) {
      EXPECT_EQ(start_->NumberEdit.Text(), "99") << c.what;
    } else {
      EXPECT_EQ(start_->NextFileName.Caption(), "memo100.txt") << c.what;
      CopyText("next");
      start_->SaveButton.OnClick(&start_->SaveButton);
      EXPECT_EQ(Bytes("memo100.txt"), "next\r\n") << c.what;
    }
    for (const std::string& name : Files()) std::filesystem::remove(folder_ / name);
  }
}

// At the last number a save takes, the copy is written; the next one is refused with a message,
// by click or automatically, and nothing is replaced.
TEST_F(KeepFilesTest, PastTheLastNumberASaveIsRefused) {
  start_->NumberEdit.UserSetText("999999");
  AutoSave(start_->AutoTargetTexts);
  CopyText("last");
  EXPECT_EQ(Files(), std::vector<std::string>{"memo999999.txt"});
  EXPECT_EQ(start_->NumberEdit.Text(), "1000000");
  CopyText("one more");
  start_->SaveButton.OnClick(&start_->SaveButton);
  const std::vector<std::string> said = TakeMessages();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0],
            "連番号が上限の 999999 を超えるため保存できません。リセットで 0 に戻してください");
  EXPECT_EQ(said[1], said[0]);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo999999.txt"});
  EXPECT_EQ(Bytes("memo999999.txt"), "last\r\n");
  start_->ResetNumberButton.UserClick();
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(Bytes("memo00.txt"), "one more\r\n");
}

// A file that cannot be copied back (gone since it was listed, damaged) is reported, and the
// clipboard still holds what the person had copied before; a file that can is put there in one
// change. A file is read once when it is chosen: gone after that, what was shown is copied.
TEST_F(KeepFilesTest, ACopyBackThatFailsLeavesTheClipboard) {
  enum When { Never, BeforeChoosing, AfterChoosing };
  struct Case {
    const char* what;
    int format;
    const char* name;
    When removed;  // gone after it was listed
    When damaged;  // cut short
  } cases[] = {
      {"a picture gone", 1, "a.png", BeforeChoosing, Never},
      {"a damaged picture", 1, "a.png", Never, BeforeChoosing},
      {"a text gone", 3, "a.txt", BeforeChoosing, Never},
      {"a picture gone once shown", 1, "a.png", AfterChoosing, Never},
      {"a text damaged once shown", 3, "a.txt", Never, AfterChoosing},
      {"a readable picture", 1, "a.png", Never, Never},
      {"a readable text", 3, "a.txt", Never, Never},
  };
  for (const Case& c : cases) {
    Restart();
    start_->FormatChoice.UserSelect(c.format);
    if (c.format == 1)
      WritePng(c.name, 40, 30);
    else
      std::ofstream(folder_ / c.name, std::ios::binary) << "file text";
    start_->FileList.Update();
    const auto change = [&](When now) {
      if (c.damaged == now) std::filesystem::resize_file(folder_ / c.name, 4);
      if (c.removed == now) std::filesystem::remove(folder_ / c.name);
    };
    change(BeforeChoosing);
    Choose({Index(c.name)});
    change(AfterChoosing);
    CopyText("what the person copied");
    const std::uint32_t sequence = platform_.clipboard.sequence;
    const std::size_t errors = platform_.errors.size();
    start_->CopyBackButton.SetEnabled(true);  // a preview that failed turned it off
    start_->CopyBackButton.UserClick();
    if (c.removed == BeforeChoosing || c.damaged == BeforeChoosing) {
      EXPECT_EQ(platform_.errors.size(), errors + 1) << c.what;
      EXPECT_EQ(platform_.clipboard.text, "what the person copied") << c.what;
      EXPECT_EQ(platform_.clipboard.sequence, sequence) << c.what;
    } else {
      EXPECT_EQ(platform_.errors.size(), errors) << c.what;
      EXPECT_EQ(platform_.clipboard.sequence, sequence + 1) << c.what;  // one change
      EXPECT_EQ(c.format == 1, platform_.clipboard.picture.has_value()) << c.what;
      if (c.format == 3) {
        EXPECT_EQ(platform_.clipboard.text, "file text") << c.what;  // as it was when chosen
      }
    }
    std::filesystem::remove(folder_ / c.name);
  }
}

}  // namespace
