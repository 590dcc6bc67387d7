// UTF-8 against UTF-16: every plane both ways, and malformed input from other programs.
#include <gtest/gtest.h>

#include "ui/unicode.h"

namespace {

TEST(Unicode, EveryKindOfCharacterGoesBothWays) {
  // ASCII, Japanese, Hangul, the euro sign, an emoji (a surrogate pair), CR LF.
  const std::string utf8 = "a\xE3\x81\x82\xED\x95\x9C\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";
  const std::u16string utf16 = u"a\u3042\uD55C\u20AC\U0001F600\r\n";
  EXPECT_EQ(Utf16FromUtf8(utf8), utf16);
  EXPECT_EQ(Utf8FromUtf16(utf16), utf8);
  EXPECT_TRUE(IsValidUtf8(utf8));
}

TEST(Unicode, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* name;
    std::string utf8;
  };
  const Case bad[] = {
      {"a lone continuation byte", "\x80"},
      {"an overlong slash", "\xC0\xAF"},
      {"a surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
      {"a cut sequence", "\xE3\x81"},
      {"Shift-JIS bytes", "\x82\xA0"},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsValidUtf8(c.utf8));
    const std::u16string converted = Utf16FromUtf8(c.utf8);
    ASSERT_FALSE(converted.empty());
    EXPECT_EQ(converted[0], u'\uFFFD');
  }
  EXPECT_EQ(Utf8FromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");  // half a pair
}

}  // namespace
