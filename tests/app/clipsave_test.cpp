// The save's model: the format a copy goes in, the bytes written, the repeat window.
#include "app/clipsave.h"

#include <gtest/gtest.h>

#include <chrono>

#include "imaging/bitmap.h"
#include "tests/common/readall.h"
#include "tests/common/workfolder.h"
#include "ui/paths.h"

namespace {

using TRefusal = TSaveTarget::TRefusal;

// Each case gives TargetOfSave a kind of copy, the chosen format, whether the save is automatic
// and the automatic picture choice, and expects a refusal plus the format switched to, or none
// when the chosen one stands. For example, an automatic picture save with Text chosen switches to
// Bmp when autoPicture is 2, and to Png when it is 7.
TEST(SaveTarget, FormatOfEachKindOfCopy) {
  const auto none = std::optional<TFileFormat>{};
  struct Case {
    const char* name;
    TClipKind kind;
    std::optional<TFileFormat> chosen;
    bool autoSave;
    int autoPicture;
    TRefusal refusal;
    std::optional<TFileFormat> switchTo;
  } cases[] = {
      {"empty", TClipKind::Empty, TFileFormat::Png, true, 0, TRefusal::Empty, none},
      {"text as text", TClipKind::Text, TFileFormat::Text, false, 0, TRefusal::None, none},
      {"text chosen png", TClipKind::Text, TFileFormat::Png, false, 0, TRefusal::None,
       TFileFormat::Text},
      {"text, no choice", TClipKind::Text, none, false, 0, TRefusal::None, TFileFormat::Text},
      {"picture as jpeg", TClipKind::Picture, TFileFormat::Jpeg, false, 2, TRefusal::None, none},
      {"picture by hand, text chosen", TClipKind::Picture, TFileFormat::Text, false, 2,
       TRefusal::PictureAsText, none},
      {"picture automatically, text chosen", TClipKind::Picture, TFileFormat::Text, true, 2,
       TRefusal::None, TFileFormat::Bmp},
      {"picture automatically, no picture format", TClipKind::Picture, TFileFormat::Text, true, 7,
       TRefusal::None, TFileFormat::Png},
  };
  // Each failure message names its case, so a broken row of the table can be told from the others.
  for (const Case& c : cases) {
    const TSaveTarget t = TargetOfSave(c.kind, c.chosen, c.autoSave, c.autoPicture);
    EXPECT_EQ(t.refusal, c.refusal) << c.name;
    EXPECT_EQ(t.format, c.switchTo) << c.name;
  }
}

// A text file keeps every byte of the copy, including the NUL and the non-ASCII pair, and gains
// one more CR LF even though it already ends in one.
TEST(ClipWrite, TextIsItsBytesAndCrLfPictureItsFormatsFile) {
  ScopedWorkFolder work;
  const std::string folder = Utf8FromPath(work.Path());
  // The length 7 is given so the string keeps its embedded NUL.
  TClipSnapshot text{TClipKind::Text, nullptr, std::string("a\0b\r\n\x82\xa0", 7)};
  WriteClip(text, TFileFormat::Text, folder + "/t.txt", TSaveOptions{});
  EXPECT_EQ(ReadAll(work.Path() / "t.txt"), std::string("a\0b\r\n\x82\xa0\r\n", 9));

  auto picture = std::make_shared<TBitmap>(3, 2, 24);
  picture->ScanLine(0)[0] = 200;
  TClipSnapshot clip{TClipKind::Picture, picture, ""};
  const std::pair<TFileFormat, std::string> signatures[] = {
      {TFileFormat::Jpeg, "\xFF\xD8\xFF"}, {TFileFormat::Png, "\x89PNG"}, {TFileFormat::Bmp, "BM"}};
  for (const auto& [format, signature] : signatures) {
    // The extension is just the format's index, so only the signature bytes show that each
    // format's own writer ran.
    const std::string path = folder + "/p." + std::to_string(IndexOfFormat(format));
    WriteClip(clip, format, path, TSaveOptions{});
    EXPECT_EQ(ReadAll(PathFromUtf8(path)).substr(0, signature.size()), signature);
  }
}

// Byte 3 of row 1 in the 24-bit bitmap and byte 4 in the 32-bit one are both the first byte of
// pixel 1, so the two pictures hold the same pixels.
TEST(ContentSignature, SameContentSameNumberWhateverTheDepth) {
  auto rgb = std::make_shared<TBitmap>(2, 2, 24);
  auto rgbx = std::make_shared<TBitmap>(2, 2, 32);
  rgb->ScanLine(1)[3] = 9;
  rgbx->ScanLine(1)[4] = 9;
  rgbx->ScanLine(0)[3] = 77;  // the unused fourth byte
  const TClipSnapshot a{TClipKind::Picture, rgb, ""}, b{TClipKind::Picture, rgbx, ""};
  EXPECT_EQ(ContentSignature(a), ContentSignature(b));
  // Changing a single channel value must change the signature.
  rgbx->ScanLine(1)[4] = 10;
  EXPECT_NE(ContentSignature(a), ContentSignature(b));
  const TClipSnapshot t1{TClipKind::Text, nullptr, "x"}, t2{TClipKind::Text, nullptr, "y"};
  EXPECT_NE(ContentSignature(t1), ContentSignature(t2));
}

// The window is half-open: the same content repeats at 999 ms but not at 1000 ms, and saving other
// content ends the earlier content's window.
TEST(RepeatFilter, TheSameContentWithinASecondIsARepeat) {
  using namespace std::chrono_literals;
  const TRepeatFilter::TTime start{};
  TRepeatFilter filter;
  EXPECT_FALSE(filter.Repeats(1, start));  // nothing saved yet
  filter.Saved(1, start);
  EXPECT_TRUE(filter.Repeats(1, start));
  EXPECT_TRUE(filter.Repeats(1, start + 999ms));
  EXPECT_FALSE(filter.Repeats(1, start + 1000ms));
  EXPECT_FALSE(filter.Repeats(2, start + 1ms));
  filter.Saved(2, start + 1ms);
  EXPECT_FALSE(filter.Repeats(1, start + 2ms));
}

}  // namespace
