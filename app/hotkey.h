#pragma once
// The global hotkey that saves the clipboard now: a key with its modifiers, kept in the settings
// file as one number (the modifiers in the bits above 16, the system's virtual-key code below),
// 0 for none. The modifiers and keys carry the system's own numbers, so the number is what the
// system is asked to register.
#include <optional>
#include <span>
#include <string>

struct THotKey {
  // The modifier bits, as the system numbers them.
  static constexpr unsigned kAlt = 1, kControl = 2, kShift = 4, kWin = 8;
  unsigned modifiers = 0;
  unsigned key = 0;  // a virtual-key code: 'A'..'Z', '0'..'9', F1 (0x70)..F24

  bool operator==(const THotKey&) const = default;
};

// The hotkey a settings number holds; none for 0 and for a number no hotkey has (no key, a key
// outside 1..254, unknown modifier bits, or no modifier with a letter or digit, which would
// take the key from every program).
std::optional<THotKey> HotKeyOfNumber(int number);
int NumberOfHotKey(const std::optional<THotKey>& hotKey);
// As a person reads it: "Ctrl+Shift+S", "Ctrl+Alt+F12".
std::string HotKeyText(const THotKey& hotKey);
// The short list the options menu offers.
std::span<const THotKey> HotKeyChoices();
