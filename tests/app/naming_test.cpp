// The next file's name: base string, number and its style, format, letter case, and the path.
#include "tests/app/startfixture.h"

namespace {

TEST_F(StartTest, NameFromBaseStyleNumberAndFormat) {
  TStart& s = *start_;
  s.BaseName.UserSetText("memo");
  s.NumberStyleChoice.UserSelect(2);
  s.NumberEdit.UserSetText("7");
  s.FormatChoice.UserSelect(1);
  // The typed 7 is used as typed despite style 2; after one arrow up and one down the number is
  // written in the style, 007.
  EXPECT_EQ(s.NextFileName.Caption(), "memo7.png");  // typed numbers go in as typed
  s.NumberArrows.UserArrow(TUDBtnType::btNext);
  s.NumberArrows.UserArrow(TUDBtnType::btPrev);
  EXPECT_EQ(s.NumberEdit.Text(), "007");
  EXPECT_EQ(s.NextFileName.Caption(), "memo007.png");
  // The letter-case box upper-cases the base text itself as well as the extension, and its caption
  // switches to the other choice.
  s.ExtensionCase.UserClick();
  EXPECT_EQ(s.NextFileName.Caption(), "MEMO007.PNG");
  EXPECT_EQ(s.BaseName.Text(), "MEMO");
  EXPECT_EQ(s.ExtensionCase.Caption(), "小文字ファイル名");
  EXPECT_EQ(s.FormatChoice.Items()[1], "PNG");
  // savePath follows the shown name, joined to the folder by FullPath.
  EXPECT_EQ(s.State.savePath, s.FullPath("MEMO007.PNG"));
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(StartTest, EmptyNameIsRefusedEachTimeItIsRebuilt) {
  TStart& s = *start_;
  // Leaving the number out with an empty base leaves nothing before the extension: a message, the
  // save button disabled and the number field disabled.
  s.NumberInNameBox.UserClick();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"ファイル名が確定されていません"});
  EXPECT_FALSE(s.SaveButton.Enabled());
  EXPECT_EQ(s.NextFileName.Caption(), ".jpg");
  EXPECT_FALSE(s.NumberEdit.Enabled());
  s.BaseName.UserSetText("a");
  EXPECT_TRUE(s.SaveButton.Enabled());
  // Emptying the base and then choosing another format rebuild the name twice, and each rebuild
  // shows the message again.
  s.BaseName.UserSetText("");
  s.FormatChoice.UserSelect(2);
  EXPECT_EQ(TakeMessages().size(), 2u);
  // With the number back in, the name is 00 plus the BMP extension and nothing is complained of.
  s.NumberInNameBox.UserClick();
  EXPECT_EQ(s.NextFileName.Caption(), "00.bmp");
  EXPECT_TRUE(s.SaveButton.Enabled());
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StartTest, MessageHasItsCaptionAndOneButton) {
  start_->NumberInNameBox.UserClick();
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].caption, "ファイル名エラー");
  EXPECT_EQ(platform_.messages[0].buttons, mbOK);
}

TEST_F(StartTest, EmptiedNumberKeepsThePreviousName) {
  // An emptied number field is taken as being typed over: the last name stays and no error is
  // shown.
  start_->NumberEdit.UserSetText("");
  EXPECT_EQ(start_->NextFileName.Caption(), "00.jpg");
  EXPECT_TRUE(platform_.messages.empty());
}

// The styles give the least number of digits: the arrows and the field go past 99 and 999.
TEST_F(StartTest, NumberGoesOnPastTheTopOfEachStyle) {
  struct Case {
    int style;
    const char* top;
    const char* next;
  } cases[] = {{0, "999", "1000"}, {1, "99", "100"}, {2, "999", "1000"}};
  // The cases run on the same form one after another; ResetNumberButton brings the number back to
  // 0 before the next case's style is chosen.
  for (const Case& c : cases) {
    TStart& s = *start_;
    s.NumberStyleChoice.UserSelect(c.style);
    s.NumberEdit.UserSetText(c.top);
    s.NumberArrows.UserArrow(TUDBtnType::btNext);
    EXPECT_EQ(s.NumberEdit.Text(), c.next) << c.style;
    EXPECT_EQ(s.State.number, std::stoi(c.next)) << c.style;
    EXPECT_EQ(s.NumberArrows.Position(), std::stoi(c.next)) << c.style;
    // Going down again writes the number in the style, so in style 1 the 99 comes back as 99.
    s.NumberArrows.UserArrow(TUDBtnType::btPrev);
    EXPECT_EQ(s.NumberEdit.Text(), c.top) << c.style;
    s.ResetNumberButton.UserClick();
    // The arrows do not go below 0: the number stays 0.
    s.NumberArrows.UserArrow(TUDBtnType::btPrev);
    EXPECT_EQ(s.State.number, 0) << c.style;
  }
}

// Past the arrows' 16-bit position the number still moves by one from itself.
TEST_F(StartTest, ArrowsMoveANumberBeyondTheirPosition) {
  TStart& s = *start_;
  s.NumberEdit.UserSetText("40000");
  // 40000 exceeds the arrows' Max, so their position stays at Max while the number itself is kept.
  EXPECT_EQ(s.NumberArrows.Position(), s.NumberArrows.Max());
  s.NumberArrows.UserArrow(TUDBtnType::btNext);
  EXPECT_EQ(s.NextFileName.Caption(), "40001.jpg");
  s.NumberArrows.UserArrow(TUDBtnType::btPrev);
  s.NumberArrows.UserArrow(TUDBtnType::btPrev);
  EXPECT_EQ(s.NextFileName.Caption(), "39999.jpg");
  s.NumberEdit.UserSetText("999999");
  s.NumberArrows.UserArrow(TUDBtnType::btNext);
  EXPECT_EQ(s.State.number, kLastNumber);  // the arrows stop at the last number a save takes
}

TEST_F(StartTest, StyleChangeReformatsTheNumber) {
  TStart& s = *start_;
  s.NumberEdit.UserSetText("4");
  // The default style has two digits, so 4 moved up shows 05; changing the style rewrites the same
  // number, 005 and then 5.
  s.NumberArrows.UserArrow(TUDBtnType::btNext);
  EXPECT_EQ(s.NumberEdit.Text(), "05");
  s.NumberStyleChoice.UserSelect(2);
  EXPECT_EQ(s.NumberEdit.Text(), "005");
  EXPECT_EQ(s.NextFileName.Caption(), "005.jpg");
  s.NumberStyleChoice.UserSelect(0);
  EXPECT_EQ(s.NextFileName.Caption(), "5.jpg");
}

TEST_F(StartTest, NonIntegerNumberShowsTheConversionError) {
  TStart& s = *start_;
  s.NumberStyleChoice.UserSelect(2);
  s.NumberEdit.UserSetText("12");
  EXPECT_EQ(s.NextFileName.Caption(), "12.jpg");
  EXPECT_EQ(s.State.number, 12);
  // A text that is not an integer raises the conversion error, shown through platform_.errors with
  // the application's title as caption; the name and the number keep the last good value, 12.
  s.NumberEdit.UserSetText("1x");
  ASSERT_EQ(platform_.errors.size(), 1u);
  EXPECT_EQ(platform_.errors[0].text, "'1x' は整数ではありません");
  EXPECT_EQ(platform_.errors[0].caption, app_->Title);
  EXPECT_EQ(s.NextFileName.Caption(), "12.jpg");
  EXPECT_EQ(s.State.number, 12);
  // A number is used as typed, whatever its style: 5 stays 5 in "#000".
  s.NumberEdit.UserSetText("5");
  EXPECT_EQ(s.NextFileName.Caption(), "5.jpg");
  // The arrows follow a typed number too.
  EXPECT_EQ(s.NumberArrows.Position(), 5);
}

TEST_F(StartTest, TextFormatUsesTheTextExtension) {
  TStart& s = *start_;
  // Set directly in State, bypassing the controls; only the file name changes case, while the list
  // mask, the sign label and the stored extension stay lowercase.
  s.State.textExt = "log";
  s.ExtensionCase.UserClick();
  s.FormatChoice.UserSelect(3);
  EXPECT_EQ(s.NextFileName.Caption(), "00.LOG");
  EXPECT_EQ(s.FileList.Mask(), "*.log");
  EXPECT_EQ(s.AutoTextExtSign.Caption(), "log");
  EXPECT_EQ(s.State.textExt, "log");
}

TEST_F(StartTest, LetterCaseChangesAsciiLettersOnly) {
  TStart& s = *start_;
  // The Japanese, halfwidth and accented characters lie outside ASCII and stay as they are; the
  // second click lower-cases A to Z again, which gives back base because its ASCII letters were
  // lowercase.
  const std::string base = "メモabcÄｱz";
  s.BaseName.UserSetText(base);
  s.ExtensionCase.UserClick();
  EXPECT_EQ(s.BaseName.Text(), "メモABCÄｱZ");
  s.ExtensionCase.UserClick();
  EXPECT_EQ(s.BaseName.Text(), base);
}

TEST_F(StartTest, SavePathAddsOneSeparatorExceptAfterADriveRoot) {
  TStart& s = *start_;
  // A drive root already ends with its separator, so none is added; C:\work gets the platform's
  // delimiter.
  s.State.folder = "C:\\";
  s.MakeSavePath();
  EXPECT_EQ(s.State.savePath, "C:\\00.jpg");
  s.State.folder = "C:\\work";
  s.MakeSavePath();
  EXPECT_EQ(s.State.savePath, std::string("C:\\work") + platform_.PathDelimiter() + "00.jpg");
  const std::string deep(400, 'd');  // longer than any fixed buffer the name could have had
  s.State.folder = deep;
  s.MakeSavePath();
  EXPECT_EQ(s.State.savePath, deep + platform_.PathDelimiter() + "00.jpg");
}

}  // namespace
