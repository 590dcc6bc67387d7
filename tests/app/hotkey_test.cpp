// The hotkey's settings number, its text, and the choices offered.
#include "app/hotkey.h"

#include <gtest/gtest.h>

namespace {

TEST(HotKey, NumbersOfHotkeysAndOfNone) {
  const struct {
    int number;
    std::optional<THotKey> hotKey;
    const char* text;
  } cases[] = {
      {0x60053, THotKey{THotKey::kControl | THotKey::kShift, 'S'}, "Ctrl+Shift+S"},
      {0x3007B, THotKey{THotKey::kControl | THotKey::kAlt, 0x7B}, "Ctrl+Alt+F12"},
      {0xC0031, THotKey{THotKey::kWin | THotKey::kShift, '1'}, "Shift+Win+1"},
      {0x0007B, THotKey{0, 0x7B}, "F12"},  // a function key alone takes nothing from typing
      {0x2002C, THotKey{THotKey::kControl, 0x2C}, "Ctrl+#44"},
      {0, std::nullopt, nullptr},
      {-5, std::nullopt, nullptr},
      {0x20000, std::nullopt, nullptr},   // no key
      {0x200FF, std::nullopt, nullptr},   // no key has 255
      {0x100053, std::nullopt, nullptr},  // a modifier the system has not
      {0x00053, std::nullopt, nullptr},   // a letter alone would take it from all typing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyOfNumber(c.number), c.hotKey) << c.number;
    if (!c.hotKey) continue;
    EXPECT_EQ(NumberOfHotKey(c.hotKey), c.number);
    EXPECT_EQ(HotKeyText(*c.hotKey), c.text);
  }
  EXPECT_EQ(NumberOfHotKey(std::nullopt), 0);
}

// Every choice the menu offers is a hotkey the settings file keeps, and no two are the same.
TEST(HotKey, TheChoicesAreKeptAndDistinct) {
  const auto choices = HotKeyChoices();
  ASSERT_FALSE(choices.empty());
  for (std::size_t i = 0; i < choices.size(); ++i) {
    EXPECT_EQ(HotKeyOfNumber(NumberOfHotKey(choices[i])), choices[i]) << HotKeyText(choices[i]);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(choices[i], choices[j]);
  }
}

}  // namespace
