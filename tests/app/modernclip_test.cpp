// The copies today's programs make: pictures with transparency ("PNG", DIBs with alpha), texts
// in UTF-16 with characters the code page lacks, and private copies of password managers; each
// saved, shown and copied back as the person made it.
#include <filesystem>

#include "app/clipread.h"
#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "tests/app/startfixture.h"
#include "tests/common/dibbytes.h"
#include "tests/common/readall.h"
#include "tests/common/utf16bytes.h"
#include "ui/clipbrd.h"
#include "ui/paths.h"

namespace {

using Blocks = std::map<TClipFormat, std::vector<std::uint8_t>>;
using dibbytes::Pixel;

// Straight RGBA pixels of a 2 x 2 picture: opaque, half, invisible, three quarters.
const std::vector<Pixel> kPixels = {
    {255, 0, 0, 255}, {0, 255, 255, 128}, {0, 0, 0, 0}, {255, 0, 255, 192}};

// Builds the expected picture: 32 bits per pixel with Alpha set, bytes written blue, green, red,
// alpha; pixel i goes to row i / 2 and column i % 2, so i = 3 lands in row 1 at byte offset 4. The
// values are straight, not premultiplied, and tests compare whole Bits against them.
TBitmap AlphaPicture() {
  TBitmap b(2, 2, 32);
  for (int i = 0; i < 4; ++i) {
    const Pixel& p = kPixels[static_cast<std::size_t>(i)];
    std::uint8_t* out = b.ScanLine(i / 2) + 4 * (i % 2);
    out[0] = p.b, out[1] = p.g, out[2] = p.r, out[3] = p.a;
  }
  b.Alpha = true;
  return b;
}

class ModernClipTest : public StartTest {
 protected:
  // Every save in these tests is named from the base "memo"; the messages the setup produced are
  // drained so that later TakeMessages calls see only the test's own.
  void SetUp() override {
    StartTest::SetUp();
    start_->BaseName.UserSetText("memo");
    TakeMessages();
  }
  // Stands for another program copying: a bitmap, a text and raw format blocks placed together; an
  // empty optional leaves that form off the clipboard.
  void Copy(Blocks blocks, std::optional<TBitmap> bitmap = {},
            std::optional<std::string> text = {}) {
    platform_.clipboard.OtherProgramCopies(std::move(bitmap), std::move(text), std::move(blocks));
  }
  // Format indexes follow the format table: 0 JPG, 1 PNG, 2 BMP, 3 text, 4 WebP. OnClick is called
  // directly, without the button's press handling.
  void Save(int format) {
    start_->FormatChoice.UserSelect(format);
    start_->SaveButton.OnClick(&start_->SaveButton);
  }
  std::string Saved(const std::string& name) const { return ReadAll(folder_ / name); }
  // AlphaBitmap keeps the alpha channel, so a saved PNG can be compared byte for byte with the
  // straight picture.
  TBitmap SavedPng(const std::string& name) const {
    TPNGObject png;
    png.LoadFromFile(Utf8FromPath(folder_ / name));
    return png.AlphaBitmap();
  }
};

TEST_F(ModernClipTest, EachFormOfATransparentPictureIsSavedWithItsAlpha) {
  const std::vector<std::uint8_t> png = PngBytes(AlphaPicture());
  // What a browser puts besides: the same picture premultiplied, and a bitmap over black.
  const std::vector<std::uint8_t> browserDib =
      dibbytes::MakeDib(dibbytes::BrowserDib(2, 2, kPixels));
  const TBitmap black(2, 2, 24);
  struct Case {
    const char* name;
    Blocks blocks;
    std::optional<TBitmap> bitmap;
  } cases[] = {
      {"PNG alone (X11 image/png through Wine)", {{TClipFormat::Png, png}}, {}},
      {"image/png alone", {{TClipFormat::ImagePng, png}}, {}},
      {"a browser: PNG, then a premultiplied DIBV5",
       {{TClipFormat::Png, png}, {TClipFormat::DibV5, browserDib}},
       black},
      {"a premultiplied DIBV5 and the bitmap", {{TClipFormat::DibV5, browserDib}}, black},
      {"a 32-bit CF_DIB with alpha bytes", {{TClipFormat::Dib, browserDib}}, black},
  };
  // Counts the saves so each case finds its own file, memo00.png, memo01.png and so on; the
  // "memo0" prefix holds only while there are fewer than ten cases.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the clipboard's contents; the indicator must show a picture for every one
    // of the five forms.
    Copy(c.blocks, c.bitmap);
    EXPECT_TRUE(start_->ClipPicture.Visible());
    Save(1);
    const std::string name = "memo0" + std::to_string(number++) + ".png";
    // Whatever form arrived, premultiplied or straight, the saved PNG must hold exactly the
    // straight values of kPixels.
    EXPECT_EQ(SavedPng(name).Bits, AlphaPicture().Bits);
  }
}

TEST_F(ModernClipTest, JpegAndBmpShowATransparentPictureOverWhite) {
  Copy({{TClipFormat::Png, PngBytes(AlphaPicture())}});
  // Saving as BMP flattens the alpha onto white in 24 bits: for the half-transparent pixel, a
  // channel of 0 at alpha 128 becomes 255·(255−128)/255 = 127, and its channels of 255 stay 255.
  Save(2);
  TBitmap bmp;
  bmp.LoadFromFile(Utf8FromPath(folder_ / "memo00.bmp"));
  ASSERT_EQ(bmp.BitsPerPixel(), 24);
  const std::uint8_t* top = bmp.ScanLine(0);
  const std::uint8_t* bottom = bmp.ScanLine(1);
  EXPECT_EQ(std::vector<int>(top, top + 6), (std::vector<int>{255, 0, 0, 127, 255, 255}));
  // The invisible pixel in the second row comes out white; a zero premultiplied value left as it
  // is would have given black.
  EXPECT_EQ(std::vector<int>(bottom, bottom + 3), (std::vector<int>{255, 255, 255}));  // not black
  // The next save takes number 01 although its format differs, and JPEG also accepts the
  // transparent picture.
  Save(0);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "memo01.jpg"));
}

TEST_F(ModernClipTest, TheIndicatorShowsATransparentPictureOverTheWindowsColour) {
  Copy({{TClipFormat::Png, PngBytes(AlphaPicture())}});
  // The indicator holds a flattened copy without alpha, drawn over the form's Color.
  const std::shared_ptr<const TBitmap> shown = start_->ClipPicture.Picture();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->Alpha);
  const std::uint8_t* invisible = shown->ScanLine(1);
  const TColor window = start_->Color();
  // Row 1 begins with the invisible pixel, so nothing of the picture shows there and the byte must
  // match the background exactly.
  EXPECT_EQ(invisible[2], window & 0xFF);  // red of the window's colour
}

TEST_F(ModernClipTest, ATextIsSavedInTheCodePageWhenItHoldsItElseAsUtf8) {
  const std::string japanese = "メモ帳の本文";
  const std::string mixed = "絵文字\xF0\x9F\x98\x80 한국어 \xE2\x82\xAC";
  struct Case {
    const char* name;
    std::string text;
    bool utf8Option;
    std::string file;
  } cases[] = {
      {"Japanese: the code page's bytes, as always", japanese, false, japanese + "\r\n"},
      {"emoji, Hangul, euro: UTF-8 behind a byte-order mark", mixed, false,
       "\xEF\xBB\xBF" + mixed + "\r\n"},
      {"the option: UTF-8 without a mark", mixed, true, mixed + "\r\n"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The checkbox toggles on each click, so it is clicked only when its state differs from the
    // case's, whatever the previous case left.
    if (c.utf8Option != start_->TextsAsUtf8.Checked()) start_->TextsAsUtf8.UserClick();
    // The plain text form offered alongside is "?", so the saved and shown text can come only from
    // the UTF-16 block.
    Copy({{TClipFormat::UnicodeText, Utf16Bytes(c.text)}}, {}, "?");
    Save(3);
    const std::string name = "memo0" + std::to_string(number++) + ".txt";
    // Each file gets a CR LF after the text; only the mixed text without the option carries the
    // three-byte mark in front.
    EXPECT_EQ(Saved(name), c.file);
    // The content box shows the text as one line, without the line end the file adds.
    EXPECT_EQ(start_->ContentText.Lines(), std::vector<std::string>{c.text});
  }
}

TEST_F(ModernClipTest, AUtf16TextEndsAtItsFirstZero) {
  std::vector<std::uint8_t> bytes = Utf16Bytes("前\xF0\x9F\x98\x80");
  const std::vector<std::uint8_t> more = Utf16Bytes("後");
  // The test relies on Utf16Bytes ending with a zero unit, so the appended text lies beyond the
  // first zero and must not reach the file.
  bytes.insert(bytes.end(), more.begin(), more.end());
  Copy({{TClipFormat::UnicodeText, bytes}});
  Save(3);
  EXPECT_EQ(Saved("memo00.txt"), "\xEF\xBB\xBF前\xF0\x9F\x98\x80\r\n");
}

TEST_F(ModernClipTest, APrivateCopyIsNeverSavedAutomaticallyAndTakesNoNumber) {
  // Automatic saving is turned on for both kinds, so any copy not marked private would be saved
  // without a click.
  start_->AutoSaveBox.UserClick();
  start_->AutoTargetBoth.UserClick();
  const std::vector<std::uint8_t> zero(4, 0), one = {1, 0, 0, 0};
  // Three ways a program marks a copy private: the ExcludeFromMonitor or ViewerIgnore format
  // present even when empty, or HistoryAllowed holding a zero.
  const Blocks privateMarks[] = {
      {{TClipFormat::ExcludeFromMonitor, {}}},
      {{TClipFormat::ViewerIgnore, {}}},
      {{TClipFormat::HistoryAllowed, zero}},
  };
  for (const Blocks& marks : privateMarks) {
    // A copy of the marks is extended with the text, leaving privateMarks unchanged for the next
    // round.
    Blocks blocks = marks;
    blocks[TClipFormat::UnicodeText] = Utf16Bytes("hunter2");
    Copy(blocks, {}, "hunter2");
    EXPECT_TRUE(start_->ClipEmptyIcon.Visible());
    EXPECT_FALSE(start_->ClipTextIcon.Visible());
  }
  EXPECT_FALSE(std::filesystem::exists(folder_ / "memo00.txt"));
  // None of the three private copies used a number, so the first ordinary copy is still saved as
  // memo00.txt.
  EXPECT_EQ(start_->State.number, 0);
  // HistoryAllowed holding one does not make a copy private.
  Copy({{TClipFormat::HistoryAllowed, one}}, {}, "an ordinary copy");
  EXPECT_EQ(Saved("memo00.txt"), "an ordinary copy\r\n");
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(ModernClipTest, APrivateCopyIsSavedByAClickOnlyWhenThePersonSaysYes) {
  Copy({{TClipFormat::ExcludeFromMonitor, {}}}, {}, "secret");
  // A private copy still enables the save button; the click asks before saving.
  EXPECT_TRUE(start_->SaveButton.Enabled());
  Save(3);  // the default answer, No
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"保存しないよう指定されたデータです。保存しますか？"});
  EXPECT_FALSE(std::filesystem::exists(folder_ / "memo00.txt"));
  // The queued Yes answers the same question on the second click, and the file takes number 00
  // because the refused save took none.
  platform_.answers.push_back(mrYes);
  Save(3);
  EXPECT_EQ(Saved("memo00.txt"), "secret\r\n");
}

TEST_F(ModernClipTest, ASavedPngWithAlphaGoesBackAsPngDibV5AndBitmap) {
  Copy({{TClipFormat::Png, PngBytes(AlphaPicture())}});
  Save(1);
  Choose({Index("memo00.png")});
  start_->CopyBackButton.OnClick(&start_->CopyBackButton);
  const auto& data = platform_.clipboard.data;
  ASSERT_TRUE(data.count(TClipFormat::Png));
  const std::string file = Saved("memo00.png");
  // The PNG form that goes back is the saved file's bytes unchanged, not a new encoding.
  EXPECT_EQ(data.at(TClipFormat::Png), std::vector<std::uint8_t>(file.begin(), file.end()));
  const std::vector<std::uint8_t>& dib = data.at(TClipFormat::DibV5);
  // ReadAlphaDib decodes the DIBV5 back to straight values, which must equal the original exactly.
  EXPECT_EQ(ReadAlphaDib(dib.data(), dib.size()).Bits, AlphaPicture().Bits);
  ASSERT_TRUE(platform_.clipboard.picture);
  EXPECT_FALSE(platform_.clipboard.picture->Alpha);  // over white, as before
}

// A copy with alpha saved as WebP: lossless, every pixel and its alpha; lossy with the option,
// its alpha still whole; shown in the list and the content box, and copied back as a PNG and
// a DIB with alpha, over white as a bitmap.
TEST_F(ModernClipTest, AWebPKeepsItsAlphaAndGoesBackAsPngDibV5AndBitmap) {
  Copy({{TClipFormat::Png, PngBytes(AlphaPicture())}});
  Save(4);
  const std::string lossless = Saved("memo00.webp");
  // Longer than 16 bytes so that both substr calls read real bytes: the RIFF tag, then at offset 8
  // the WEBP tag followed by the lossless chunk's name.
  ASSERT_GT(lossless.size(), 16u);
  EXPECT_EQ(lossless.substr(0, 4), "RIFF");
  EXPECT_EQ(lossless.substr(8, 8), "WEBPVP8L");
  TWebPImage webp;
  webp.LoadFromFile(Utf8FromPath(folder_ / "memo00.webp"));
  EXPECT_EQ(webp.Bitmap().Bits, AlphaPicture().Bits);
  EXPECT_EQ(start_->FileList.Items(), std::vector<std::string>{"memo00.webp"});
  EXPECT_TRUE(start_->ContentPicture.Visible());

  // With the lossy option on, the next save, memo01.webp, uses a lossy chunk plus a separate alpha
  // chunk.
  start_->LossyWebp.UserClick();
  Save(4);
  const std::string lossy = Saved("memo01.webp");
  EXPECT_NE(lossy.find("ALPH"), std::string::npos);
  EXPECT_NE(lossy.find("VP8 "), std::string::npos);
  TWebPImage lossyWebp;
  lossyWebp.LoadFromFile(Utf8FromPath(folder_ / "memo01.webp"));
  const TBitmap& back = lossyWebp.Bitmap();
  ASSERT_TRUE(back.Alpha);
  const TBitmap original = AlphaPicture();
  // Every fourth byte from offset 3 is an alpha byte; lossy coding may change the colours, but
  // each alpha must come back unchanged.
  for (std::size_t i = 3; i < original.Bits.size(); i += 4)
    ASSERT_EQ(back.Bits[i], original.Bits[i]) << "alpha at byte " << i;

  // The lossless file is the one copied back, so the PNG and DIB forms can be compared with the
  // original bit for bit.
  Choose({Index("memo00.webp")});
  start_->CopyBackButton.OnClick(&start_->CopyBackButton);
  const auto& data = platform_.clipboard.data;
  ASSERT_TRUE(data.count(TClipFormat::Png));
  TPNGObject png;
  TMemoryStream pngFile(data.at(TClipFormat::Png));
  png.LoadFromStream(pngFile);
  EXPECT_EQ(png.AlphaBitmap().Bits, original.Bits);
  const std::vector<std::uint8_t>& dib = data.at(TClipFormat::DibV5);
  EXPECT_EQ(ReadAlphaDib(dib.data(), dib.size()).Bits, original.Bits);
  ASSERT_TRUE(platform_.clipboard.picture);
  EXPECT_FALSE(platform_.clipboard.picture->Alpha);
}

TEST_F(ModernClipTest, ASavedTextGoesBackWithEveryCharacter) {
  const std::string mixed = "\xF0\x9F\x98\x80 한국어";
  // Like the mixed text before, this one holds characters outside the code page and is saved
  // behind the mark, yet the text that goes back to the clipboard carries no mark.
  Copy({{TClipFormat::UnicodeText, Utf16Bytes(mixed)}});
  Save(3);
  Choose({Index("memo00.txt")});
  start_->CopyBackButton.OnClick(&start_->CopyBackButton);
  // The file's text, its last line end included, as the text of a file always went back.
  EXPECT_EQ(platform_.clipboard.data.at(TClipFormat::UnicodeText), Utf16Bytes(mixed + "\r\n"));
  EXPECT_EQ(start_->ContentText.Lines(), std::vector<std::string>{mixed});
}

}  // namespace
