// Saving the clipboard: every step of the save by hand and automatically, its messages, the
// files it writes (read back with the program's own codecs), and the clipboard reaction.
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/clipread.h"
#include "imaging/jpegimage.h"
#include "imaging/limits.h"
#include "imaging/stream.h"
#include "png/pngobject.h"
#include "tests/app/startfixture.h"
#include "tests/common/readall.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

namespace {

// A picture whose pixels tell where they are.
TBitmap Picture(int width, int height) {
  TBitmap b(width, height, 32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = b.ScanLine(y) + 4 * x;
      p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 5), p[2] = 90;
    }
  return b;
}

class SaveTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  void CopyPicture(int w, int h, std::optional<std::string> text = std::nullopt) {
    platform_.clipboard.OtherProgramCopies(Picture(w, h), std::move(text));
  }
  void CopyText(const std::string& text) { platform_.clipboard.OtherProgramCopies({}, text); }
  void AutoSave(TMenuItem& target) {
    start_->AutoSaveBox.UserClick();
    target.UserClick();
  }
  std::filesystem::path File(const std::string& name) const { return folder_ / name; }
};

TEST_F(SaveTest, APictureIsSavedInTheSelectedFormat) {
  struct Case {
    int format;
    const char* name;
  } cases[] = {{0, "memo00.jpg"}, {1, "memo01.png"}, {2, "memo02.bmp"}};
  CopyPicture(200, 100);
  for (const Case& c : cases) {
    start_->FormatChoice.UserSelect(c.format);
    start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
    start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
    ASSERT_TRUE(std::filesystem::exists(File(c.name))) << c.name;
    std::unique_ptr<TGraphic> loaded;
    if (c.format == 0) loaded = std::make_unique<TJPEGImage>();
    if (c.format == 1) loaded = std::make_unique<TPNGObject>();
    if (c.format == 2) loaded = std::make_unique<TBitmap>();
    loaded->LoadFromFile(Utf8FromPath(File(c.name)));
    EXPECT_EQ(loaded->GetWidth(), 200) << c.name;
    EXPECT_EQ(loaded->GetHeight(), 100) << c.name;
    // The list has it chosen, and the content box previews it from the file (box 78).
    EXPECT_EQ(start_->ContentPicture.Width(), 78);
    EXPECT_EQ(start_->ContentPicture.Height(), 38);
    EXPECT_TRUE(start_->ContentPicture.Visible());
    ASSERT_EQ(start_->FileList.SelCount(), 1);
    EXPECT_EQ(start_->FileList.Items()[static_cast<std::size_t>(start_->FileList.ItemIndex())],
              c.name);
  }
  EXPECT_EQ(start_->State.number, 3);
  EXPECT_EQ(start_->NextFileName.Caption(), "memo03.bmp");
  EXPECT_TRUE(platform_.messages.empty());
  // The BMP holds the clipboard's pixels as they are: 32 bits, from offset 54.
  const std::string bmp = ReadAll(File("memo02.bmp"));
  EXPECT_EQ(bmp.size(), 54u + 4 * 200 * 100);
  // The PNG holds them exactly.
  TPNGObject png;
  png.LoadFromFile(Utf8FromPath(File("memo01.png")));
  EXPECT_EQ(png.GetPixels(3, 2), 90u | (10u << 8) | (21u << 16));  // red low: x * 7, y * 5, 90
}

TEST_F(SaveTest, TextIsItsBytesAndCrLfAndSwitchesTheFormat) {
  struct Case {
    std::string clip;
    std::string file;
  } cases[] = {
      {"abc", "abc\r\n"},
      {std::string("cut\0here", 8), "cut\r\n"},
      {std::string(1500000, 'z'), std::string(1500000, 'z') + "\r\n"},  // whole, never cut
      {"\x83\x81\x83\x82", "\x83\x81\x83\x82\r\n"},  // Shift-JIS bytes stay as they are
  };
  int number = 0;
  for (const Case& c : cases) {
    start_->FormatChoice.UserSelect(0);
    CopyText(c.clip);
    start_->BigSaveButton.OnClick(&start_->BigSaveButton);
    const std::string name = "memo0" + std::to_string(number++) + ".txt";
    EXPECT_EQ(start_->FormatChoice.ItemIndex(), 3);
    ASSERT_TRUE(std::filesystem::exists(File(name))) << name;
    EXPECT_EQ(ReadAll(File(name)), c.file) << name;
    EXPECT_TRUE(start_->ContentText.Visible());
    EXPECT_FALSE(start_->ContentPicture.Visible());
  }
  EXPECT_EQ(start_->ContentText.Lines(), std::vector<std::string>{"\x83\x81\x83\x82"});
}

TEST_F(SaveTest, APictureWinsOverAText) {
  CopyPicture(10, 10, "and a text");
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_TRUE(std::filesystem::exists(File("memo00.jpg")));
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 0);
}

// A text on offer that its owner can no longer deliver writes no empty file: it counts as an
// empty clipboard (said when saving by hand, silent when automatic).
TEST_F(SaveTest, ATextThatCannotBeReadWritesNothing) {
  CopyText("gone");
  platform_.clipboard.textUndeliverable = true;
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"クリップボードには何も保存されていません"});
  AutoSave(start_->AutoTargetBoth);
  CopyText("gone too");
  EXPECT_EQ(Files(), std::vector<std::string>{});
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(start_->State.number, 0);
}

// A bridge whose owner answers late (Wine's to X11): the text is asked for again, and saved.
TEST_F(SaveTest, ATextHandedOverLateIsStillSaved) {
  AutoSave(start_->AutoTargetBoth);
  platform_.clipboard.textLate = 2;
  CopyText("late words");
  ASSERT_EQ(Files(), std::vector<std::string>{"memo00.txt"});
  EXPECT_EQ(ReadAll(File("memo00.txt")), "late words\r\n");
  EXPECT_TRUE(TakeMessages().empty());
}

// A text of 50 MB on the clipboard is saved whole, and the number moves on as for any text; one
// past the program's limit is refused with a message, and nothing is written.
TEST_F(SaveTest, AFiftyMegabyteTextIsSavedWholeAndOnePastTheLimitIsRefused) {
  std::string text(50u << 20, 'a');
  for (std::size_t i = 99; i < text.size(); i += 100) text[i] = '\n';
  CopyText(text);
  start_->FormatChoice.UserSelect(3);
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_TRUE(ReadAll(File("memo00.txt")) == text + "\r\n");
  EXPECT_EQ(start_->State.number, 1);
  EXPECT_TRUE(TakeMessages().empty());
  text.assign(TextLimits::kMaxTextBytes + 1, 'b');
  CopyText(text);
  EXPECT_THROW(start_->SaveButton.OnClick(&start_->SaveButton), ETextTooLarge);
  EXPECT_FALSE(std::filesystem::exists(File("memo01.txt")));
  EXPECT_EQ(start_->State.number, 1);
}

TEST_F(SaveTest, WhatCannotBeSavedIsSaid) {
  platform_.clipboard.picture.reset();
  platform_.clipboard.text.reset();
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"クリップボードには何も保存されていません"});
  CopyPicture(4, 4);
  start_->FormatChoice.UserSelect(3);
  start_->SaveButton.OnClick(&start_->SaveButton);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].caption, "ファイル名エラー");
  EXPECT_EQ(platform_.messages[0].text,
            "クリップボードには画像が保存されていますが，ファイル名の拡張子が画像を示すものになっ"
            "ています");
  EXPECT_EQ(Files(), std::vector<std::string>{});
  EXPECT_EQ(start_->State.number, 0);
}

TEST_F(SaveTest, AnExistingFileIsReplacedOnlyWhenAllowed) {
  start_->NumberInNameBox.UserClick();  // no number: every save has the same name
  start_->OverwriteBox.UserClick();
  TakeMessages();
  CopyText("first");
  start_->SaveButton.OnClick(&start_->SaveButton);
  CopyText("second");
  platform_.answers = {mrCancel};
  start_->SaveButton.OnClick(&start_->SaveButton);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].text, "memo.txt はすでにあります，上書きしますか？");
  EXPECT_EQ(platform_.messages[0].buttons, mbOKCancel);
  EXPECT_EQ(ReadAll(File("memo.txt")), "first\r\n");
  platform_.answers = {mrOk};
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(ReadAll(File("memo.txt")), "second\r\n");
  start_->OverwriteBox.UserClick();
  CopyText("third");
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(ReadAll(File("memo.txt")), "third\r\n");
  EXPECT_EQ(platform_.messages.size(), 2u);  // replaced without a question
}

// The content box shows the clipboard's picture before the question: 200 x 100 in the box 73.
TEST_F(SaveTest, ACancelledSaveStillShowsThePictureItWouldHaveSaved) {
  start_->OverwriteBox.UserClick();
  Touch({"memo00.jpg"});
  CopyPicture(200, 100);
  platform_.answers = {mrCancel};
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(start_->ContentPicture.Width(), 73);
  EXPECT_EQ(start_->ContentPicture.Height(), 36);
  EXPECT_EQ(std::filesystem::file_size(File("memo00.jpg")), 1u);
  EXPECT_EQ(start_->State.number, 0);
}

TEST_F(SaveTest, EmptyingAfterTheSaveRunsOneSilentReaction) {
  start_->EmptyAfterSave.UserClick();
  EXPECT_EQ(start_->ClipboardCaption.Font().Color, MakeColor(255, 0, 0));
  AutoSave(start_->AutoTargetBoth);
  CopyPicture(8, 8);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
  EXPECT_FALSE(platform_.clipboard.picture);
  EXPECT_TRUE(start_->ClipEmptyIcon.Visible());
  EXPECT_FALSE(start_->SaveButton.Enabled());
  EXPECT_EQ(start_->SaveButton.Color(), clSilver);
  EXPECT_TRUE(platform_.messages.empty());
  start_->EmptyAfterSave.UserClick();
  EXPECT_EQ(start_->ClipboardCaption.Font().Color, MakeColor(0, 128, 0));
}

TEST_F(SaveTest, ANameThatIsNotReadyIsRefused) {
  start_->BaseName.UserSetText("");
  start_->NumberInNameBox.UserClick();
  TakeMessages();
  CopyText("x");
  start_->SaveButton.OnClick(&start_->SaveButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"ファイル名が確定されていません"});
  EXPECT_EQ(Files(), std::vector<std::string>{});
  // Automatic saving says it once, not for every copy, until the name is ready.
  AutoSave(start_->AutoTargetBoth);
  TakeMessages();
  for (int i = 0; i < 3; ++i) CopyText(std::to_string(i) + "y");
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"ファイル名が確定されていません"});
  EXPECT_EQ(Files(), std::vector<std::string>{});
  start_->BaseName.UserSetText("ready");
  CopyText("z");
  EXPECT_EQ(Files(), std::vector<std::string>{"ready.txt"});
}

// A picture saved automatically while the text format is selected is written in the format
// announced for automatic saving, not as an empty text file.
TEST_F(SaveTest, AutomaticPictureAfterATextTakesTheAnnouncedFormat) {
  start_->FormatChoice.UserSelect(1);
  AutoSave(start_->AutoTargetBoth);
  EXPECT_EQ(start_->State.autoPictureFormat, 1);
  CopyText("words");
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 3);
  CopyPicture(6, 6);
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.png"}));
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 1);
}

// A file that cannot be written ends the save with the error: nothing half-written, no
// temporary file, the number kept and the clipboard as it was.
TEST_F(SaveTest, AFailedWriteLeavesEverythingAsItWas) {
  start_->EmptyAfterSave.UserClick();
  start_->FormatChoice.UserSelect(1);
  std::filesystem::create_directory(File("memo00.png"));  // the name is taken by a folder
  CopyPicture(16, 16);
  start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
  start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(platform_.errors[0].text,
            "ファイル " + Utf8FromPath(File("memo00.png")) + " を作成できません");
  EXPECT_TRUE(std::filesystem::is_directory(File("memo00.png")));
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.png"});
  EXPECT_EQ(start_->State.number, 0);
  EXPECT_TRUE(platform_.clipboard.picture);
  // The folder that is gone.
  start_->State.folder = Utf8FromPath(folder_ / "gone");
  start_->SaveButton.UserMouseDown(TMouseButton::mbLeft, 5, 5);
  start_->SaveButton.UserMouseUp(TMouseButton::mbLeft, 5, 5);
  EXPECT_EQ(platform_.errors.size(), 2u);
  EXPECT_EQ(start_->State.number, 0);
}

// One copy announced twice whose file cannot be written: one error, not one per announcement.
// The same content copied again after the moment is tried (and reported) again.
TEST_F(SaveTest, ACopyAnnouncedTwiceThatCannotBeWrittenIsReportedOnce) {
  using namespace std::chrono_literals;
  AutoSave(start_->AutoTargetPictures);
  start_->State.folder = Utf8FromPath(folder_ / "gone");  // the folder is gone
  CopyPicture(8, 8);
  CopyPicture(8, 8);
  EXPECT_EQ(platform_.errors.size(), 1u);
  platform_.clock += 1s;
  CopyPicture(8, 8);
  EXPECT_EQ(platform_.errors.size(), 2u);
  EXPECT_EQ(Files(), std::vector<std::string>{});
  EXPECT_EQ(start_->State.number, 0);
}

// A picture that cannot be read (too large for the program) is reported once per copy, however
// often the copy is announced within the moment; a copy a moment later is reported again.
TEST_F(SaveTest, AnUnreadablePictureAnnouncedTwiceIsReportedOnce) {
  using namespace std::chrono_literals;
  AutoSave(start_->AutoTargetPictures);
  platform_.clipboard.pictureUnreadable = true;
  CopyPicture(8, 8);
  CopyPicture(8, 8);
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(platform_.errors[0].text, "未対応のクリップボード データです");
  platform_.clock += 1s;
  CopyPicture(8, 8);
  EXPECT_EQ(platform_.errors.size(), 2u);
  EXPECT_EQ(Files(), std::vector<std::string>{});
}

// Wine's bridge may announce a saved copy again after the program emptied the clipboard, offering
// a picture it can no longer deliver: that is the copy just saved, and no error box blocks the
// window for it. An unreadable picture a moment later is reported as ever.
TEST_F(SaveTest, ASavedPictureAnnouncedAgainWhenItCannotBeReadIsNotReported) {
  using namespace std::chrono_literals;
  AutoSave(start_->AutoTargetPictures);
  start_->EmptyAfterSave.UserClick();
  CopyPicture(8, 8);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
  platform_.clipboard.pictureUnreadable = true;
  CopyPicture(8, 8);
  EXPECT_TRUE(platform_.errors.empty());
  platform_.clock += 1s;
  CopyPicture(8, 8);
  EXPECT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
}

TEST_F(SaveTest, TheReactionShowsWhatTheClipboardHolds) {
  CopyPicture(100, 20);
  EXPECT_TRUE(start_->ClipPicture.Visible());
  EXPECT_FALSE(start_->ClipEmptyIcon.Visible());
  EXPECT_EQ(start_->ClipPicture.Width(), 45);
  EXPECT_EQ(start_->ClipPicture.Height(), 8);
  EXPECT_EQ(start_->ClipPicture.Left(), 256);
  EXPECT_TRUE(start_->SaveButton.Enabled());
  EXPECT_EQ(start_->SaveButton.Color(), clRed);
  CopyText("t");
  EXPECT_TRUE(start_->ClipTextIcon.Visible());
  EXPECT_FALSE(start_->ClipPicture.Visible());
  EXPECT_EQ(Files(), std::vector<std::string>{});  // automatic saving is off
  EXPECT_EQ(start_->FormatChoice.ItemIndex(), 0);
}

TEST_F(SaveTest, AutomaticSavingFollowsItsTarget) {
  struct Case {
    TMenuItem TStart::*target;
    bool picture;
    bool saved;
    int formatAfter;
  } cases[] = {
      {&TStart::AutoTargetPictures, true, true, 0}, {&TStart::AutoTargetPictures, false, false, 3},
      {&TStart::AutoTargetTexts, false, true, 3},   {&TStart::AutoTargetTexts, true, false, 0},
      {&TStart::AutoTargetBoth, true, true, 0},     {&TStart::AutoTargetBoth, false, true, 3},
  };
  for (const Case& c : cases) {
    Restart();
    start_->BaseName.UserSetText("memo");
    AutoSave(start_->*c.target);
    if (c.picture)
      CopyPicture(5, 5);
    else
      CopyText("t");
    EXPECT_EQ(Files().size(), c.saved ? 1u : 0u) << (start_->*c.target).Name << c.picture;
    EXPECT_EQ(start_->FormatChoice.ItemIndex(), c.formatAfter) << (start_->*c.target).Name;
    for (const std::string& name : Files()) std::filesystem::remove(File(name));
  }
}

TEST_F(SaveTest, EmptyingTheClipboardByTheMenu) {
  CopyText("t");
  start_->EmptyClipboard.UserClick();
  EXPECT_FALSE(platform_.clipboard.text);
  EXPECT_TRUE(start_->ClipEmptyIcon.Visible());
}

// A bridge to another clipboard may announce one copy twice, even nested inside the reading of
// the first announcement: automatic saving writes it once. Other content is another copy.
TEST_F(SaveTest, OneCopyAnnouncedTwiceIsSavedOnce) {
  AutoSave(start_->AutoTargetBoth);
  platform_.clipboard.onRead = [&] { platform_.clipboard.OtherProgramCopies({}, "same"); };
  CopyText("same");
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.txt"});
  CopyText("same");  // at once again: the same announcement
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.txt"});
  CopyPicture(3, 3);
  CopyPicture(3, 3);
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.jpg"}));
  CopyText("same");  // a different copy came between: this is a copy of its own
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.jpg", "memo02.txt"}));
}

// The repeat window is one second of the platform's clock: the same content announced again
// just before it ends is the same copy, at its end a copy of its own.
// An announcement with no change since the copy was taken (Wine's bridge announces a Windows
// program's copy a second time inside the handling of the first) is that copy: the clipboard is
// not read again, also when the moment of repeated content has passed.
TEST_F(SaveTest, AnAnnouncementWithoutAChangeIsTheCopyTakenAlready) {
  using namespace std::chrono_literals;
  AutoSave(start_->AutoTargetPictures);
  CopyPicture(8, 8);
  const int opens = platform_.clipboard.opens;
  platform_.clock += 2s;
  platform_.windows.DrawClipboard();
  EXPECT_EQ(platform_.clipboard.opens, opens);
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.jpg"});
  EXPECT_EQ(start_->State.number, 1);
  CopyPicture(8, 8);  // a change: a copy of its own
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.jpg", "memo01.jpg"}));
}

TEST_F(SaveTest, TheSameContentASecondLaterIsACopyOfItsOwn) {
  using namespace std::chrono_literals;
  AutoSave(start_->AutoTargetBoth);
  CopyText("same");
  platform_.clock += 999ms;
  CopyText("same");
  EXPECT_EQ(Files(), std::vector<std::string>{"memo00.txt"});
  platform_.clock += 1ms;
  CopyText("same");
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.txt"}));
  platform_.clock += 500ms;  // the window starts again at every save
  CopyText("same");
  EXPECT_EQ(Files().size(), 2u);
}

TEST(ClipboardObject, OpensOnceRetriesAndClosesOnEveryPath) {
  THeadlessPlatform platform;
  TApplication app(platform);
  SetApplication(&app);
  TClipboard& clipboard = Clipboard();
  clipboard.OpenPauseMs = 0;
  platform.clipboard.text = "abcdef";
  {
    TClipboardOpen outer(clipboard);
    EXPECT_EQ(clipboard.GetTextBuf(4), "abc");  // a buffer of 4: three bytes and the zero
    clipboard.SetTextBuf("x");
    clipboard.SetTextBuf("y");  // emptied once per open
    EXPECT_EQ(platform.clipboard.opens, 1);
  }
  EXPECT_FALSE(platform.clipboard.IsOpen());
  EXPECT_EQ(platform.clipboard.empties, 1);
  EXPECT_EQ(clipboard.GetTextBuf(1), "");
  EXPECT_THROW(clipboard.GetBitmap(), EInvalidGraphic);
  EXPECT_FALSE(platform.clipboard.IsOpen());
  platform.clipboard.heldByOther = 5;  // another program lets go after a moment
  clipboard.Clear();
  EXPECT_EQ(platform.clipboard.failedOpens, 5);
  platform.clipboard.heldByOther = 1000;
  try {
    clipboard.Clear();
    ADD_FAILURE();
  } catch (const EClipboardException& e) {
    EXPECT_STREQ(e.what(), "クリップボードを開くことができません");
  }
  EXPECT_FALSE(clipboard.IsOpen());
  SetApplication(nullptr);
}

}  // namespace

namespace {

// A PNG is written in its smallest form by default; with the option off, byte for byte as
// earlier versions wrote it. The option is kept by the settings.
TEST_F(SaveTest, ThePngOptionChoosesTheSmallestFormOrTheFormerFile) {
  TBitmap twoColours(40, 20, 32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) twoColours.ScanLine(y)[4 * x + 1] = (x + y) % 2 ? 200 : 0;
  start_->FormatChoice.UserSelect(1);
  EXPECT_TRUE(start_->SmallestPng.Checked());
  platform_.clipboard.OtherProgramCopies(twoColours, {});
  start_->SaveButton.OnClick(&start_->SaveButton);
  const std::string smallest = ReadAll(File("memo00.png"));
  ASSERT_GT(smallest.size(), 26u);
  EXPECT_EQ(smallest[25], 3);  // a palette
  EXPECT_EQ(smallest[24], 1);  // of one bit
  start_->SmallestPng.UserClick();
  EXPECT_FALSE(start_->SmallestPng.Checked());
  start_->SaveButton.OnClick(&start_->SaveButton);
  TMemoryStream former;
  TPNGObject().SaveBitmap(twoColours, former);
  const std::string written = ReadAll(File("memo01.png"));
  EXPECT_EQ(written, std::string(former.Bytes().begin(), former.Bytes().end()));
  EXPECT_GT(written.size(), smallest.size());
  // Kept across a restart with the settings.
  start_->KeepSettingsBox.UserClick();
  start_->Quit.UserClick();
  Restart();
  EXPECT_FALSE(start_->SmallestPng.Checked());
  EXPECT_FALSE(start_->State.smallestPng);
}

}  // namespace

namespace {

// Another program's copy made right when the program opens the clipboard to empty it is not
// emptied: the count is compared once the clipboard is open.
TEST(ClipboardObject, EmptiesOnlyTheCopyOfTheCountOnceOpen) {
  THeadlessPlatform platform;
  TApplication app(platform);
  SetApplication(&app);
  TClipboard& clipboard = Clipboard();
  platform.clipboard.OtherProgramCopies({}, "saved");
  const std::uint32_t saved = platform.clipboard.sequence;
  platform.clipboard.beforeOpen = [&] { platform.clipboard.OtherProgramCopies({}, "newer"); };
  EXPECT_FALSE(clipboard.ClearIfUnchanged(saved));
  EXPECT_EQ(platform.clipboard.text, "newer");
  EXPECT_TRUE(clipboard.ClearIfUnchanged(platform.clipboard.sequence));
  EXPECT_FALSE(platform.clipboard.text);
  EXPECT_FALSE(platform.clipboard.IsOpen());
  SetApplication(nullptr);
}

// A copy made right after the program closed the clipboard on the text it read (announced to
// the window only once it is free again, as the system does) is a copy of its own: saved, and
// not emptied as if it were the one before.
TEST_F(SaveTest, ACopyMadeRightAfterATextWasReadIsSavedToo) {
  start_->EmptyAfterSave.UserClick();
  AutoSave(start_->AutoTargetTexts);
  THeadlessClipboard& clipboard = platform_.clipboard;
  clipboard.onRead = [&] {
    clipboard.afterClose = [&] {
      clipboard.text = "two";
      ++clipboard.sequence;  // told to the viewers below, once the first is handled
    };
  };
  CopyText("one");
  platform_.windows.DrawClipboard();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.txt"}));
  EXPECT_EQ(ReadAll(File("memo00.txt")), "one\r\n");
  EXPECT_EQ(ReadAll(File("memo01.txt")), "two\r\n");
}

}  // namespace
