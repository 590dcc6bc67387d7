// A text copied with its rich form: with the option off, saved as it always was; on, an HTML copy
// saved as a .html document and an RTF copy as its bytes in a .rtf file, listed beside the texts,
// shown as their text, and copied back in their form and as text.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/richclip.h"
#include "tests/app/startfixture.h"
#include "tests/common/readall.h"
#include "tests/common/utf16bytes.h"

namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A browser's copy of "<b>太字</b> and <a href="/x">a link</a>" from a page.
const std::string kHtmlCopy = HtmlClipOfDocument(
    "<html><body><!--StartFragment--><b>太字</b> and <a href=\"/x\">a link</a><!--EndFragment-->"
    "</body></html>");
const std::string kPlain = "太字 and a link";
const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b bold} text\\par}";

class RichTextTest : public StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  void Copy(std::map<TClipFormat, std::vector<std::uint8_t>> rich, const std::string& plain) {
    rich[TClipFormat::UnicodeText] = Utf16Bytes(plain);
    platform_.clipboard.OtherProgramCopies({}, "?", std::move(rich));
  }
  void Save() { start_->SaveButton.OnClick(&start_->SaveButton); }
  std::string File(const std::string& name) const { return ReadAll(folder_ / name); }
};

TEST_F(RichTextTest, WithTheOptionOffARichCopyIsSavedAsItsPlainTextAsAlways) {
  EXPECT_FALSE(start_->RichText.Checked());
  Copy({{TClipFormat::Html, BytesOf(kHtmlCopy)}, {TClipFormat::Rtf, BytesOf(kRtf)}}, kPlain);
  Save();
  Copy({}, kPlain);
  Save();
  // Byte for byte the file of the same text copied alone.
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.txt", "memo01.txt"}));
  EXPECT_EQ(File("memo00.txt"), File("memo01.txt"));
  EXPECT_NE(File("memo00.txt").find(" and a link\r\n"), std::string::npos);
}

TEST_F(RichTextTest, AnHtmlCopyIsSavedAsADocumentListedAndShownAsItsText) {
  start_->RichText.UserClick();
  ASSERT_TRUE(start_->RichText.Checked());
  Touch({"old.txt", "page.html", "doc.rtf", "p.png"});
  OthersChangedTheFolder();
  Copy({{TClipFormat::Html, BytesOf(kHtmlCopy)}}, kPlain);
  Save();
  const std::string document = File("memo00.html");
  EXPECT_NE(document.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(document.find("<b>太字</b> and <a href=\"/x\">a link</a>"), std::string::npos);
  // The list shows the rich files beside the texts; the content box the text a person reads.
  EXPECT_EQ(start_->FileList.Items(),
            (std::vector<std::string>{"doc.rtf", "memo00.html", "old.txt", "page.html"}));
  EXPECT_EQ(start_->ContentText.Lines(), std::vector<std::string>{kPlain});
  // The next name is the text's again, with the next number.
  EXPECT_EQ(start_->NextFileName.Caption(), "memo01.txt");
  // A copy without a rich form is a text as always.
  Copy({}, "plain");
  Save();
  EXPECT_EQ(File("memo01.txt"), "plain\r\n");
}

TEST_F(RichTextTest, AnRtfCopyIsSavedAsItsBytesAndAnHtmlCopyIsPreferred) {
  start_->RichText.UserClick();
  Copy({{TClipFormat::Rtf, BytesOf(kRtf + std::string(3, '\0'))}}, "bold text");
  Save();
  EXPECT_EQ(File("memo00.rtf"), kRtf);
  EXPECT_EQ(start_->ContentText.Lines(), std::vector<std::string>{"bold text"});
  Copy({{TClipFormat::Html, BytesOf(kHtmlCopy)}, {TClipFormat::Rtf, BytesOf(kRtf)}}, kPlain);
  Save();
  EXPECT_EQ(Files(), (std::vector<std::string>{"memo00.rtf", "memo01.html"}));
}

TEST_F(RichTextTest, ARichFormThatCannotBeTakenWholeGivesWayToThePlainText) {
  start_->RichText.UserClick();
  const struct {
    const char* what;
    std::map<TClipFormat, std::vector<std::uint8_t>> rich;
  } cases[] = {
      {"offsets past the data",
       {{TClipFormat::Html,
         BytesOf("Version:0.9\r\nStartFragment:40\r\nEndFragment:9999\r\n<b>")}}},
      {"not RTF", {{TClipFormat::Rtf, BytesOf("plain, not {\\rtf")}}},
  };
  int number = 0;
  for (const auto& c : cases) {
    Copy(c.rich, "words");
    Save();
    const std::string name = "memo0" + std::to_string(number++) + ".txt";
    EXPECT_EQ(File(name), "words\r\n") << c.what;
  }
}

// A bridge from another system may offer the rich form alone (Wine's from an X11 text/html copy):
// with the option on it is a text saved in its form, named by its own words; off, nothing.
TEST_F(RichTextTest, ARichFormAloneIsSavedWithTheOptionOn) {
  start_->BaseName.UserSetText("%t");
  platform_.clipboard.OtherProgramCopies({}, {}, {{TClipFormat::Html, BytesOf(kHtmlCopy)}});
  Save();
  EXPECT_EQ(Files(), std::vector<std::string>{});
  TakeMessages();
  start_->RichText.UserClick();
  start_->AutoSaveBox.UserClick();
  start_->AutoTargetTexts.UserClick();
  platform_.clipboard.OtherProgramCopies({}, {}, {{TClipFormat::Rtf, BytesOf(kRtf)}});
  EXPECT_EQ(Files(), std::vector<std::string>{"bold text00.rtf"});
  EXPECT_EQ(File("bold text00.rtf"), kRtf);
}

TEST_F(RichTextTest, AChosenRichFileIsCopiedBackInItsFormAndAsText) {
  start_->RichText.UserClick();
  Copy({{TClipFormat::Html, BytesOf(kHtmlCopy)}}, kPlain);
  Save();
  Copy({{TClipFormat::Rtf, BytesOf(kRtf)}}, "bold text");
  Save();
  const struct {
    const char* name;
    TClipFormat form;
    std::string text;
  } cases[] = {{"memo00.html", TClipFormat::Html, kPlain},
               {"memo01.rtf", TClipFormat::Rtf, "bold text\r\n"}};
  for (const auto& c : cases) {
    Choose({Index(c.name)});
    start_->CopyBackButton.OnClick(&start_->CopyBackButton);
    const auto& data = platform_.clipboard.data;
    ASSERT_TRUE(data.count(c.form)) << c.name;
    EXPECT_EQ(data.at(TClipFormat::UnicodeText), Utf16Bytes(c.text)) << c.name;
    const std::string rich(data.at(c.form).begin(), data.at(c.form).end());
    if (c.form == TClipFormat::Rtf) {
      EXPECT_EQ(rich, kRtf);
    } else {
      const std::optional<THtmlClip> back = HtmlOfClip(rich);
      ASSERT_TRUE(back);
      EXPECT_EQ(back->document, File(c.name));
    }
  }
}

}  // namespace
