// What the content box and the viewer show of a text file: its encoding read from its bytes, and
// of a very long text its beginning, cut at a line end, with a line that says so.
#include "app/filecontent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/startfixture.h"

namespace {

using FileContentTest = StartTest;  // a platform for the code page

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(FileContentTest, EachEncodingOfATextFileShowsItsText) {
  const std::vector<std::string> lines = {"絵文字\xF0\x9F\x98\x80", "two"};
  EXPECT_EQ(TextLines(Bytes("\xEF\xBB\xBF絵文字\xF0\x9F\x98\x80\r\ntwo\r\n")), lines);
  EXPECT_EQ(TextLines(Bytes("絵文字\xF0\x9F\x98\x80\ntwo")), lines);
}

TEST_F(FileContentTest, AVeryLongTextShowsItsBeginningAndSaysSo) {
  std::string text;
  while (text.size() < 3 * kShownTextBytes) text += "a line of the long text\r\n";
  const std::string shown = ShownText(text);
  EXPECT_LT(shown.size(), kShownTextBytes + 200);
  const std::size_t notice = shown.rfind("\r\n") + 2;
  EXPECT_EQ(shown.substr(0, notice), text.substr(0, notice));  // whole lines
  EXPECT_NE(shown.find(std::to_string(text.size()) + " バイト", notice), std::string::npos);
  const std::string oneLine(2 * kShownTextBytes, 'x');
  const std::string cut = ShownText("\xE3\x81\x82" + oneLine);  // no line end to cut at
  EXPECT_EQ(cut.substr(0, 4), "\xE3\x81\x82x");
  EXPECT_EQ(ShownText("short\r\n"), "short\r\n");
}

}  // namespace
