#pragma once
// A text as CF_UNICODETEXT holds it: UTF-16 units and their terminating zero, as bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ui/unicode.h"

inline std::vector<std::uint8_t> Utf16Bytes(const std::string& utf8) {
  std::u16string units = Utf16FromUtf8(utf8);
  units += u'\0';
  std::vector<std::uint8_t> bytes(units.size() * 2);
  std::memcpy(bytes.data(), units.data(), bytes.size());
  return bytes;
}
