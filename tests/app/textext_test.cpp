// The text-extension dialog and what the main window does after it.
#include "forms/textext.h"

#include "tests/app/startfixture.h"

namespace {

TEST_F(StartTest, TextExtensionConfirmed) {
  Touch({"a.csv", "b.txt"});
  OthersChangedTheFolder();
  TStart& s = *start_;
  std::string offered;
  platform_.modalScripts["TextExt"] = [&](TForm&) {
    offered = TextExt->Extension.Text();
    TextExt->Extension.UserSetText("csv");
    TextExt->OkButton.UserClick();
  };
  s.TextExtension.UserClick();
  EXPECT_EQ(offered, "TXT");
  EXPECT_EQ(s.State.textExt, "csv");
  EXPECT_EQ(s.FormatChoice.Items()[3], "csv");
  EXPECT_EQ(s.FormatChoice.ItemIndex(), 3);
  EXPECT_EQ(s.FileList.Items(), std::vector<std::string>{"a.csv"});
  EXPECT_EQ(s.NextFileName.Caption(), "00.csv");
  EXPECT_EQ(s.AutoTextExtSign.Caption(), "csv");
  s.ExtensionCase.UserClick();
  EXPECT_EQ(s.NextFileName.Caption(), "00.CSV");
}

TEST_F(StartTest, TextExtensionOfAnyLengthIsKept) {
  const std::string longExtension(40, 'e');
  platform_.modalScripts["TextExt"] = [&](TForm&) {
    TextExt->Extension.UserSetText(longExtension);
    TextExt->OkButton.UserClick();
  };
  start_->TextExtension.UserClick();
  EXPECT_EQ(start_->State.textExt, longExtension);
  EXPECT_EQ(start_->NextFileName.Caption(), "00." + longExtension);
}

// Cancel and the close box keep the extension but select the text format all the same. The
// name is worked out once, whatever was chosen before: an empty name shows its message once.
TEST_F(StartTest, TextExtensionCancelledStillSelectsTheTextFormat) {
  struct Case {
    const char* name;
    int formatBefore;
    void (*leave)();
    std::size_t reactions;
  };
  const Case cases[] = {
      {"cancel", 1, [] { TextExt->CancelButton.UserClick(); }, 1},
      {"close box", 2, [] { TextExt->UserCloseBox(); }, 1},
      {"cancel on text", 3, [] { TextExt->CancelButton.UserClick(); }, 1},
      {"unchanged OK", 0, [] { TextExt->OkButton.UserClick(); }, 1},
  };
  TStart& s = *start_;
  s.NumberInNameBox.UserClick();
  for (const Case& c : cases) {
    s.FormatChoice.UserSelect(c.formatBefore);
    s.FormatChoice.SetItem(3, "other");
    TakeMessages();
    platform_.modalScripts["TextExt"] = [&](TForm&) { c.leave(); };
    s.TextExtension.UserClick();
    EXPECT_EQ(s.State.textExt, "TXT") << c.name;
    EXPECT_EQ(s.FormatChoice.ItemIndex(), 3) << c.name;
    EXPECT_EQ(s.FormatChoice.Items()[3], "txt") << c.name;  // in the letter case of the names
    EXPECT_EQ(s.FileList.Mask(), "*.TXT") << c.name;
    EXPECT_EQ(TakeMessages().size(), c.reactions) << c.name;
  }
}

// An empty extension makes the mask "*.", which lists the files that have no extension.
TEST_F(StartTest, EmptyTextExtensionListsFilesWithoutOne) {
  Touch({"README", "a.txt", "notes", "c.tar.gz"});
  OthersChangedTheFolder();
  platform_.modalScripts["TextExt"] = [&](TForm&) {
    TextExt->Extension.UserSetText("");
    TextExt->OkButton.UserClick();
  };
  start_->TextExtension.UserClick();
  EXPECT_EQ(start_->State.textExt, "");
  EXPECT_EQ(start_->FileList.Mask(), "*.");
  std::vector<std::string> listed = start_->FileList.Items();
  EXPECT_EQ(listed, (std::vector<std::string>{"notes", "README"}));
}

}  // namespace
