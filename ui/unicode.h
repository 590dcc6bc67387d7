#pragma once
// UTF-8, the program's own encoding, against UTF-16 (the system's wide text, CF_UNICODETEXT)
// and code points. Text from other programs may be malformed: what cannot be converted becomes
// U+FFFD, never an error.
#include <cstdint>
#include <string>
#include <string_view>

std::string Utf8FromUtf16(std::u16string_view utf16);
std::u16string Utf16FromUtf8(std::string_view utf8);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// Calls `each` with every code point of well-formed UTF-8 (U+FFFD for a malformed sequence).
template <typename F>
void ForEachCodePoint(std::string_view utf8, F each);

// The code point at `i` into `c`, `i` moved past it; false (and U+FFFD) for a malformed
// sequence, past which `i` moves by at least one byte.
bool NextCodePoint(std::string_view utf8, std::size_t& i, char32_t& c);

template <typename F>
void ForEachCodePoint(std::string_view utf8, F each) {
  char32_t c = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    NextCodePoint(utf8, i, c);
    each(c);
  }
}
