#pragma once
// The fields a base string may carry, filled in at the moment of each save: the local date and
// time ("%Y-%m-%d_%H%M%S") and a text's first words ("%t"). A '%' before any other character is
// kept as typed, so a base string such as "100%" or "50%off" names its files as it always has.
// A separator ('\' or '/') in the base string puts the file into sub-folders of the chosen one.
#include <string>

#include "ui/types.h"

// What the fields are filled in with.
struct TNameFields {
  TLocalTime time;
  std::string title;  // "%t": a text's first words (TitleOfText); empty for a picture
};

// The base string with its fields filled in.
std::string FillFields(const std::string& base, const TNameFields& fields);
// Whether the base string carries a field of the clock (the shown name then changes with it).
bool UsesClockFields(const std::string& base);
// Whether it carries "%t" (the shown name then follows the copied text).
bool UsesTitleField(const std::string& base);
// The base string in the other letter case: its ASCII letters change, a field's letter does not
// ("%m" is the month, "%M" the minute).
std::string BaseInCase(const std::string& base, bool upper);

// A text's first words as part of a file name: its first line, up to kTitleLength characters,
// every character a file name cannot hold (and control characters, and spaces and dots at
// either end) replaced by '_'.
constexpr std::size_t kTitleLength = 32;
std::string TitleOfText(const std::string& utf8);

// Whether a base string's character starts a folder separator.
inline bool IsNameSeparator(char c) { return c == '\\' || c == '/'; }
