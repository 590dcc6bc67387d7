// The format table and the naming model, without a window.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "app/fileformat.h"
#include "app/naming.h"
#include "imaging/bitmap.h"
#include "imaging/jpegimage.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"

namespace {

// Checks each index both ways and each format's extension, mask and label; for the text format all
// three are built from the text extension passed in, "Log", with its case kept, while the picture
// formats have fixed ones.
TEST(FormatTable, EachFormatInOnePlace) {
  struct Case {
    int index;
    TFileFormat format;
    const char *extension, *mask, *label;
    bool picture;
  } cases[] = {
      {0, TFileFormat::Jpeg, "jpg", "*.jpg", "JPG", true},
      {1, TFileFormat::Png, "png", "*.png", "PNG", true},
      {2, TFileFormat::Bmp, "bmp", "*.bmp", "BMP", true},
      {3, TFileFormat::Text, "Log", "*.Log", "Log", false},
      {4, TFileFormat::WebP, "webp", "*.webp", "WEBP", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatOfIndex(c.index), c.format);
    EXPECT_EQ(IndexOfFormat(c.format), c.index);
    EXPECT_EQ(Extension(c.format, "Log"), c.extension);
    EXPECT_EQ(FileMask(c.format, "Log"), c.mask);
    EXPECT_EQ(FormatLabel(c.format, "Log"), c.label);
    EXPECT_EQ(IsPicture(c.format), c.picture);
    // NewPicture returns an object only for the four picture formats, and the checks below show
    // that each is of the matching class.
    EXPECT_EQ(NewPicture(c.format) != nullptr, c.picture);
  }
  EXPECT_TRUE(dynamic_cast<TJPEGImage*>(NewPicture(TFileFormat::Jpeg).get()));
  EXPECT_TRUE(dynamic_cast<TPNGObject*>(NewPicture(TFileFormat::Png).get()));
  EXPECT_TRUE(dynamic_cast<TBitmap*>(NewPicture(TFileFormat::Bmp).get()));
  EXPECT_TRUE(dynamic_cast<TWebPImage*>(NewPicture(TFileFormat::WebP).get()));
  // Indexes outside 0 to 4 give no format.
  for (int outside : {-1, 5, 100}) EXPECT_FALSE(FormatOfIndex(outside)) << outside;
  // Automatic saving's picture format: a picture format stays, anything else is PNG.
  const std::pair<int, TFileFormat> picture[] = {
      {0, TFileFormat::Jpeg}, {1, TFileFormat::Png},  {2, TFileFormat::Bmp}, {3, TFileFormat::Png},
      {4, TFileFormat::WebP}, {-1, TFileFormat::Png}, {5, TFileFormat::Png}};
  // Index 3, the text format, and indexes outside the table fall back to PNG.
  for (const auto& [i, format] : picture) EXPECT_EQ(PictureFormatOr(i), format) << i;
}

// Next builds base, number, a dot and the extension; without the sequence the number is left out,
// and upperCase changes only the extension. An empty base with no number leaves just ".TXT", which
// is returned but not ready, and formatIndex -1 gives a name with no extension.
TEST(Naming, NameOfTheNextFile) {
  struct Case {
    const char* base;
    bool sequence;
    const char* number;
    int format;
    bool upper;
    const char* name;
    bool ready;
  } cases[] = {
      {"memo", true, "07", 1, false, "memo07.png", true},
      {"memo", true, "07", 1, true, "memo07.PNG", true},
      {"memo", false, "07", 0, false, "memo.jpg", true},
      {"", true, "3", 3, false, "3.txt", true},
      {"", false, "3", 3, true, ".TXT", false},
      {"メモa", true, "1", 2, true, "メモa1.BMP", true},  // only the extension changes case
      {"memo", true, "1", -1, false, "memo1", true},      // no format chosen: no extension
  };
  for (const Case& c : cases) {
    TNaming n;
    n.base = c.base;
    n.sequence = c.sequence;
    n.numberText = c.number;
    n.formatIndex = c.format;
    n.textExt = "txt";
    n.upperCase = c.upper;
    const auto next = n.Next();
    ASSERT_TRUE(next) << c.name;
    EXPECT_EQ(next->name, c.name);
    EXPECT_EQ(next->ready, c.ready) << c.name;
  }
  TNaming typing;
  typing.base = "memo";
  typing.numberText = "";  // being typed over: no name yet
  // An empty number text gives no name at all rather than a name without a number.
  EXPECT_FALSE(typing.Next());
}

TEST(Naming, NumbersStylesAndPaths) {
  // The style sets the least count of digits, padding with zeros: none, two or three; 1234 keeps
  // its four digits, and -5 keeps its sign without padding.
  EXPECT_EQ(NumberText(7, NumberStyleOfIndex(0)), "7");
  EXPECT_EQ(NumberText(7, NumberStyleOfIndex(1)), "07");
  EXPECT_EQ(NumberText(7, NumberStyleOfIndex(2)), "007");
  EXPECT_EQ(NumberText(1234, NumberStyleOfIndex(2)), "1234");
  EXPECT_EQ(NumberText(-5, NumberStyleOfIndex(1)), "-5");
  EXPECT_EQ(NumberText(100, NumberStyleOfIndex(1)), "100");  // at least two digits, not at most
  // JoinPath puts the separator in only when the folder does not already end with it.
  EXPECT_EQ(JoinPath("C:\\", "a.txt", '\\'), "C:\\a.txt");
  EXPECT_EQ(JoinPath("C:\\memo", "a.txt", '\\'), "C:\\memo\\a.txt");
  EXPECT_EQ(JoinPath("/tmp", "a.txt", '/'), "/tmp/a.txt");
  // Only ASCII letters change case; é stays as it is.
  EXPECT_EQ(AsciiCase("aBc-é", true), "ABC-é");
  EXPECT_EQ(AsciiCase("AbC", false), "abc");
}

// The first name that names nothing in the folder, for a save that must not replace a file.
TEST(Naming, FirstFreeNameSkipsWhatTheFolderHolds) {
  // Example "numbers skip": clip00.png and clip01.png are taken, clip02.png is free, so the number
  // after is 2. In "typed as typed" the first candidate uses 007 as typed; it is taken, so 8 is
  // written in style 0 as clip8.png. Without the sequence the bare name comes first, then -2, -3
  // and so on, and the number stays 3. At kLastNumber the search does not go past it: a taken name
  // there gives none.
  struct Case {
    const char* what;
    bool sequence;
    const char* numberText;
    int number;
    int style;
    std::set<std::string> folder;
    std::optional<std::string> name;  // none: refused
    int numberAfter;
  } cases[] = {
      {"free at once", true, "00", 0, 1, {"clip01.png"}, "clip00.png", 0},
      {"numbers skip",
       true,
       "00",
       0,
       1,
       {"clip00.png", "clip01.png", "clip03.png"},
       "clip02.png",
       2},
      {"past the style's top", true, "99", 99, 1, {"clip99.png"}, "clip100.png", 100},
      {"typed as typed, then styled", true, "007", 7, 0, {"clip007.png"}, "clip8.png", 8},
      {"a field being typed over", true, "", 4, 2, {"clip004.png"}, "clip005.png", 5},
      {"no number", false, "00", 3, 1, {"clip.png"}, "clip-2.png", 3},
      {"no number, more taken",
       false,
       "00",
       3,
       1,
       {"clip.png", "clip-2.png", "clip-3.png"},
       "clip-4.png",
       3},
      {"the last number", true, "999999", kLastNumber, 0, {}, "clip999999.png", kLastNumber},
      {"past the last number", true, "999999", kLastNumber, 0, {"clip999999.png"}, std::nullopt, 0},
      {"beyond the last number", true, "1000000", kLastNumber + 1, 0, {}, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    TNaming naming;
    naming.base = "clip";
    naming.sequence = c.sequence;
    naming.numberText = c.numberText;
    naming.formatIndex = 1;
    const auto free =
        naming.FirstFree(c.number, NumberStyleOfIndex(c.style),
                         [&](const std::string& name) { return c.folder.count(name) > 0; });
    ASSERT_EQ(free.has_value(), c.name.has_value()) << c.what;
    // A refused case has nothing more to check.
    if (!free) continue;
    EXPECT_EQ(free->name.name, *c.name) << c.what;
    EXPECT_TRUE(free->name.ready) << c.what;
    EXPECT_EQ(free->number, c.numberAfter) << c.what;
  }
}

}  // namespace
