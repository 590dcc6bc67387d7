// Saves through the saving thread as the window sees them, with the thread held so that copies
// wait: numbers given in the order of the copies, a failed write reported once and its number
// given back only when no later copy took one, the clipboard emptied only while it holds the
// copy written, names taken by copies still waiting, and closing after every copy is written.
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/fileformat.h"
#include "tests/app/startfixture.h"
#include "tests/common/readall.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

namespace {

TBitmap Picture(int width, int height, std::uint8_t shade) {
  TBitmap b(width, height, 24);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.ScanLine(y)[3 * x] = static_cast<std::uint8_t>(x + y + shade);
  return b;
}

class SaveQueueTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->WaitForEachSave = false;
    start_->BaseName.UserSetText("memo");
    start_->AutoSaveBox.UserClick();
    start_->AutoTargetBoth.UserClick();
    TakeMessages();
    start_->Saver().Hold();
  }
  void TearDown() override {
    start_->Saver().Release();
    start_->FinishSaving();
    StartTest::TearDown();
  }
  void CopyPicture(std::uint8_t shade) {
    platform_.clipboard.OtherProgramCopies(Picture(8, 6, shade), {});
  }
  void CopyText(const std::string& text) { platform_.clipboard.OtherProgramCopies({}, text); }
  // A PNG file's bytes alone, as a browser copies an image: taken as they are, decoded later.
  void CopyPngBytes(std::vector<std::uint8_t> bytes) {
    platform_.clipboard.OtherProgramCopies({}, {}, {{TClipFormat::Png, std::move(bytes)}});
  }
  void WriteEverything() {
    start_->Saver().Release();
    start_->FinishSaving();
  }
  std::string Shown() const { return start_->NextFileName.Caption(); }
};

// Each copy takes its name and number when it is copied, before anything is written, and the
// files are written in that order with what each copy held.
TEST_F(SaveQueueTest, NumbersFollowTheOrderOfTheCopies) {
  CopyPicture(1);
  CopyText("second");
  CopyPicture(3);
  EXPECT_EQ(Shown(), "memo03.jpg");
  EXPECT_EQ(start_->State.number, 3);
  EXPECT_EQ(Files(), std::vector<std::string>{});  // nothing written yet
  WriteEverything();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.jpg", "memo01.txt", "memo02.jpg"}));
  EXPECT_EQ(ReadAll(folder_ / "memo01.txt"), "second\r\n");
  EXPECT_TRUE(platform_.errors.empty());
  // The list shows the last file written of its format, chosen.
  EXPECT_EQ(start_->FileList.ItemIndex(), Index("memo02.jpg"));
}

// A copy whose file cannot be written is reported once, naming the file. Its number is given
// back when it was the last copy taken; a later copy already taken keeps its own, and the
// failed one's stays unused.
TEST_F(SaveQueueTest, AFailedWriteIsReportedOnceAndItsNumberGivenBackOnlyWhenLast) {
  const std::string folder = start_->State.folder;
  start_->State.folder = Utf8FromPath(folder_ / "gone");
  CopyPicture(1);
  start_->State.folder = folder;
  CopyPicture(2);
  WriteEverything();
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_NE(platform_.errors[0].text.find("memo00.jpg"), std::string::npos);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo01.jpg"});
  EXPECT_EQ(start_->State.number, 2);

  start_->Saver().Hold();
  start_->State.folder = Utf8FromPath(folder_ / "gone");
  CopyPicture(3);
  WriteEverything();
  EXPECT_EQ(platform_.errors.size(), 2u);
  EXPECT_EQ(start_->State.number, 2);  // given back: nothing was taken after it
  EXPECT_EQ(Shown(), "memo02.jpg");
}

// A picture in its PNG bytes is decoded by the saving thread: bytes that are no picture fail
// there, told as the file not written; good bytes show in the indicator once written.
TEST_F(SaveQueueTest, APictureDecodedOnTheThreadFailsOrShowsWhenWritten) {
  start_->FormatChoice.UserSelect(1);
  CopyPngBytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0});
  CopyPngBytes(PngBytes(Picture(30, 20, 9)));
  EXPECT_FALSE(start_->State.clipThumbnail);  // not decoded by the window
  WriteEverything();
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_NE(platform_.errors[0].text.find("memo00.png は保存されませんでした"), std::string::npos)
      << platform_.errors[0].text;
  EXPECT_EQ(Files(), std::vector<std::string>{"memo01.png"});
  ASSERT_TRUE(start_->State.clipThumbnail);
  EXPECT_EQ(start_->State.clipThumbnail->GetWidth(), 30);  // no larger than it is
  EXPECT_TRUE(start_->ClipPicture.Visible());
}

// "Empty the clipboard after saving" empties it only while it still holds the copy written:
// not the copy after it, nor a text that automatic saving does not take.
TEST_F(SaveQueueTest, TheClipboardIsEmptiedOnlyWhileItHoldsTheCopyWritten) {
  start_->EmptyAfterSave.UserClick();
  start_->AutoTargetPictures.UserClick();
  CopyPicture(1);
  CopyText("not saved");
  WriteEverything();
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
  EXPECT_EQ(platform_.clipboard.text, "not saved");

  start_->Saver().Hold();
  const int empties = platform_.clipboard.empties;
  CopyPicture(2);
  CopyPicture(3);
  WriteEverything();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.jpg", "memo01.jpg", "memo02.jpg"}));
  EXPECT_FALSE(platform_.clipboard.picture);  // the last copy, emptied when written
  EXPECT_EQ(platform_.clipboard.empties, empties + 1);
}

// A bridge announcing the copy again while its first announcement is read: the nested one is
// handed over first, and the outer one, older, must not make the clipboard's newer count look
// like another copy's; the copy is written once and the clipboard emptied after it.
TEST_F(SaveQueueTest, ACopyAnnouncedAgainWhileReadIsEmptiedWhenWritten) {
  start_->EmptyAfterSave.UserClick();
  platform_.clipboard.onRead = [&] {
    platform_.clipboard.onRead = nullptr;
    CopyText("same");
  };
  CopyText("same");
  WriteEverything();
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.txt"});
  EXPECT_FALSE(platform_.clipboard.text);
}

// Without the number, two copies waiting take two names: a name a waiting copy will write is
// taken, as a file there is.
TEST_F(SaveQueueTest, ANameAWaitingCopyWillWriteIsTaken) {
  start_->NumberInNameBox.UserClick();
  CopyPicture(1);
  CopyPicture(2);
  WriteEverything();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo-2.jpg", "memo.jpg"}));
  EXPECT_TRUE(platform_.messages.empty());
}

// Closing goes on after the last copy when emptying the clipboard after it fails (another
// program holds the clipboard): the failure goes on to be said, and the program still ends.
TEST_F(SaveQueueTest, ClosingGoesOnWhenEmptyingAfterTheLastSaveFails) {
  start_->EmptyAfterSave.UserClick();
  CopyPicture(1);
  start_->Quit.UserClick();
  EXPECT_FALSE(platform_.terminated);
  Clipboard().OpenPauseMs = 0;
  platform_.clipboard.heldByOther = 1000;
  EXPECT_THROW(WriteEverything(), EClipboardException);
  EXPECT_TRUE(platform_.terminated);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
  platform_.clipboard.heldByOther = 0;
}

// Closing waits for the copies still to be written, saying so; it ends, and writes the settings,
// once the last is written.
TEST_F(SaveQueueTest, ClosingWritesEveryWaitingCopyThenTheSettings) {
  start_->KeepSettingsBox.UserClick();
  CopyPicture(1);
  CopyText("two");
  CopyPicture(3);
  start_->Quit.UserClick();
  EXPECT_FALSE(platform_.terminated);
  EXPECT_EQ(Shown(), "保存中です（残り 3 件）");
  EXPECT_FALSE(std::filesystem::exists(start_->SettingsPath));
  WriteEverything();
  EXPECT_TRUE(platform_.terminated);
  EXPECT_EQ(Files(),
            (std::vector<std::string>{"memo00.jpg", "memo01.txt", "memo02.jpg", "memotray.ini"}));
}

}  // namespace

namespace {

// Signing out with copies waiting: the end is held up with a reason while they wait; when the
// session ends every copy is written and the settings kept with the number the next start goes
// on from, and the hold is let go. No temporary file is left.
TEST_F(SaveQueueTest, TheSessionsEndWritesWhatWaitsAndKeepsTheSettings) {
  start_->KeepSettingsBox.UserClick();
  EXPECT_EQ(platform_.sessionEndBlock, "");
  CopyPicture(1);
  CopyText("second");
  EXPECT_EQ(platform_.sessionEndBlock, "クリップボードのコピーをファイルに保存しています");
  start_->Saver().Release();
  start_->SystemEndsSession();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.jpg", "memo01.txt", "memotray.ini"}));
  EXPECT_EQ(platform_.sessionEndBlock, "");
  EXPECT_TRUE(platform_.errors.empty());
  Restart();
  EXPECT_EQ(start_->State.number, 2);
  EXPECT_EQ(start_->NextFileName.Caption(), "memo02.txt");  // the format of the last copy
}

}  // namespace

namespace {

// Another program makes a file under the name a waiting copy was given: the copy is written
// under the next free name, the other program's file is left, the copy after it moves on too,
// and the next copy's number goes on after them.
TEST_F(SaveQueueTest, AFileMadeMeanwhileIsNeverReplaced) {
  CopyPicture(1);
  CopyPicture(2);
  std::ofstream(folder_ / "memo00.jpg") << "another program's";
  WriteEverything();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.jpg", "memo01.jpg", "memo02.jpg"}));
  EXPECT_EQ(ReadAll(folder_ / "memo00.jpg"), "another program's");
  EXPECT_TRUE(platform_.errors.empty());
  EXPECT_EQ(start_->State.number, 3);
  EXPECT_EQ(Shown(), "memo03.jpg");
  // The list shows the last one written, chosen.
  EXPECT_EQ(start_->FileList.ItemIndex(), Index("memo02.jpg"));
}

}  // namespace

namespace {

// Past the bound of what may wait, the window waits for room, and says so on the screen before
// it waits (it paints nothing meanwhile); the copy is then taken, and the name shown again.
TEST_F(SaveQueueTest, WaitingForRoomIsSaidOnTheScreen) {
  start_->Saver().SetBound(100);
  CopyText(std::string(80, 'a'));
  std::vector<std::string> painted;
  platform_.onPaintNow = [&](TForm&) { painted.push_back(start_->NextFileName.Caption()); };
  std::thread releaser([&] {
    while (!start_->Saver().HandWaits()) std::this_thread::yield();
    start_->Saver().Release();
  });
  CopyText(std::string(80, 'b'));
  releaser.join();
  EXPECT_EQ(painted, std::vector<std::string>{"書き込み待ちのコピーが多いため待っています"});
  EXPECT_EQ(Shown(), "memo02.txt");
  WriteEverything();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.txt"}));
}

}  // namespace
