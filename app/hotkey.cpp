#include "app/hotkey.h"

namespace {

constexpr unsigned kF1 = 0x70, kF24 = 0x87;
constexpr unsigned kAllModifiers =
    THotKey::kAlt | THotKey::kControl | THotKey::kShift | THotKey::kWin;

bool IsLetterOrDigit(unsigned key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
}

constexpr THotKey kChoices[] = {
    {THotKey::kControl | THotKey::kShift, 'S'},
    {THotKey::kControl | THotKey::kAlt, 'S'},
    {THotKey::kControl | THotKey::kShift, 'M'},
    {THotKey::kControl | THotKey::kAlt, kF1 + 11},    // F12
    {THotKey::kControl | THotKey::kShift, kF1 + 11},  // not Win+Shift+S: the system's own
};

}  // namespace

std::optional<THotKey> HotKeyOfNumber(int number) {
  if (number <= 0) return std::nullopt;
  const THotKey hotKey{static_cast<unsigned>(number) >> 16, static_cast<unsigned>(number) & 0xFFFF};
  if (hotKey.key == 0 || hotKey.key > 254 || (hotKey.modifiers & ~kAllModifiers) != 0)
    return std::nullopt;
  if (hotKey.modifiers == 0 && IsLetterOrDigit(hotKey.key)) return std::nullopt;
  return hotKey;
}

int NumberOfHotKey(const std::optional<THotKey>& hotKey) {
  return hotKey ? static_cast<int>(hotKey->modifiers << 16 | hotKey->key) : 0;
}

std::string HotKeyText(const THotKey& hotKey) {
  std::string text;
  const struct {
    unsigned bit;
    const char* name;
  } names[] = {{THotKey::kControl, "Ctrl+"},
               {THotKey::kAlt, "Alt+"},
               {THotKey::kShift, "Shift+"},
               {THotKey::kWin, "Win+"}};
  for (const auto& [bit, name] : names)
    if (hotKey.modifiers & bit) text += name;
  if (IsLetterOrDigit(hotKey.key))
    text += static_cast<char>(hotKey.key);
  else if (hotKey.key >= kF1 && hotKey.key <= kF24)
    text.append("F").append(std::to_string(hotKey.key - kF1 + 1));
  else
    text.append("#").append(std::to_string(hotKey.key));
  return text;
}

std::span<const THotKey> HotKeyChoices() { return kChoices; }
