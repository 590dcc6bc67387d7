#include "app/namefields.h"

#include <cstdio>
#include <utility>

#include "app/namecheck.h"
#include "ui/unicode.h"

namespace {

// The field a '%' and the character after it name, filled in; none for a '%' kept as typed.
bool FillField(char letter, const TNameFields& fields, std::string& out) {
  const TLocalTime& t = fields.time;
  const std::pair<char, int> numbers[] = {{'Y', t.year}, {'m', t.month},  {'d', t.day},
                                          {'H', t.hour}, {'M', t.minute}, {'S', t.second}};
  for (const auto& [field, value] : numbers) {
    if (field != letter) continue;
    char text[16];
    std::snprintf(text, sizeof text, field == 'Y' ? "%04d" : "%02d", value);
    out += text;
    return true;
  }
  if (letter == 't') out += fields.title;
  if (letter == '%') out += '%';
  return letter == 't' || letter == '%';
}

bool IsClockLetter(char c) {
  return c == 'Y' || c == 'm' || c == 'd' || c == 'H' || c == 'M' || c == 'S';
}

// Calls `field(letter)` for each field of the base string, in order.
template <typename F>
void EachField(const std::string& base, F field) {
  for (std::size_t i = 0; i + 1 < base.size(); ++i) {
    if (base[i] != '%') continue;
    field(base[i + 1]);
    ++i;  // "%%" is one field, not the start of another
  }
}

bool IsFieldLetter(char c) { return IsClockLetter(c) || c == 't' || c == '%'; }

}  // namespace

std::string FillFields(const std::string& base, const TNameFields& fields) {
  std::string out;
  out.reserve(base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    if (base[i] == '%' && i + 1 < base.size() && FillField(base[i + 1], fields, out)) {
      ++i;
      continue;
    }
    out += base[i];
  }
  return out;
}

bool UsesClockFields(const std::string& base) {
  bool uses = false;
  EachField(base, [&](char letter) { uses = uses || IsClockLetter(letter); });
  return uses;
}

bool UsesTitleField(const std::string& base) {
  bool uses = false;
  EachField(base, [&](char letter) { uses = uses || letter == 't'; });
  return uses;
}

std::string BaseInCase(const std::string& base, bool upper) {
  std::string out = base;
  for (std::size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c == '%' && i + 1 < out.size() && IsFieldLetter(out[i + 1])) {
      ++i;  // the field's letter keeps its case
      continue;
    }
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string TitleOfText(const std::string& utf8) {
  std::string title;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size() && characters < kTitleLength; ++characters) {
    const std::size_t start = i;
    char32_t c = 0;
    const bool wellFormed = NextCodePoint(utf8, i, c);
    if (c == '\r' || c == '\n') break;
    // A malformed sequence is no character of a name either.
    if (!wellFormed || (c < 0x80 && CannotBeInName(static_cast<unsigned char>(c))))
      title += '_';
    else
      title.append(utf8, start, i - start);
  }
  // Spaces and dots at either end: a name cannot end in them, and at the start they hide it.
  for (std::size_t i = 0; i < title.size() && (title[i] == ' ' || title[i] == '.'); ++i)
    title[i] = '_';
  for (std::size_t i = title.size(); i > 0 && (title[i - 1] == ' ' || title[i - 1] == '.'); --i)
    title[i - 1] = '_';
  return title;
}
