#include "app/richtext.h"

#include <cctype>
#include <string>

#include "ui/paths.h"
#include "ui/unicode.h"

namespace {

// The character of an HTML entity's name or number ("amp", "#38", "#x26"); empty for one not
// known, which is then kept as it stands.
std::string EntityText(std::string_view name) {
  static const struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"amp", "&"},  {"lt", "<"},          {"gt", ">"},         {"quot", "\""},
                {"apos", "'"}, {"nbsp", "\xC2\xA0"}, {"copy", "\xC2\xA9"}};
  for (const auto& entity : kNamed)
    if (name == entity.name) return entity.text;
  if (name.size() < 2 || name[0] != '#') return {};
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 6) return {};
  char32_t code = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                      : -1;
    if (d < 0) return {};
    code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return Utf8FromUtf16(code > 0xFFFF
                           ? std::u16string{static_cast<char16_t>(0xD7C0 + (code >> 10)),
                                            static_cast<char16_t>(0xDC00 | (code & 0x3FF))}
                           : std::u16string{static_cast<char16_t>(code)});
}

// The tag's name, lower case, without "/" ("p" of "<p class=x>", "/p" gives "p").
std::string TagName(std::string_view tag) {
  std::size_t at = tag.size() > 1 && tag[1] == '/' ? 2 : 1;
  std::string name;
  for (; at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at])); ++at)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[at])));
  return name;
}

bool EndsALine(const std::string& tag) {
  for (const char* block : {"br", "p", "div", "tr", "li", "h1", "h2", "h3", "h4", "h5", "h6",
                            "table", "ul", "ol", "blockquote", "pre", "hr", "dt", "dd"})
    if (tag == block) return true;
  return false;
}

}  // namespace

std::string TextOfHtml(std::string_view html) {
  std::string text;
  std::size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    if (c == '<') {
      if (html.substr(at, 4) == "<!--") {
        const std::size_t end = html.find("-->", at + 4);
        at = end == std::string_view::npos ? html.size() : end + 3;
        continue;
      }
      const std::size_t close = html.find('>', at);
      const std::size_t end = close == std::string_view::npos ? html.size() : close + 1;
      const std::string_view tag = html.substr(at, end - at);
      const std::string name = TagName(tag);
      at = end;
      // What a script, a style or the head holds is not text to read.
      if ((name == "script" || name == "style" || name == "head" || name == "title") &&
          tag[1] != '/') {
        const std::string closing = "</" + name;
        std::size_t found = at;
        while (found < html.size() && !StartsWithIgnoringCase(html.substr(found), closing)) ++found;
        at = found;
        continue;
      }
      if (EndsALine(name) && !text.empty() && !text.ends_with("\r\n")) text += "\r\n";
      continue;
    }
    if (c == '&') {
      const std::size_t semicolon = html.find(';', at);
      if (semicolon != std::string_view::npos && semicolon - at <= 10) {
        const std::string decoded = EntityText(html.substr(at + 1, semicolon - at - 1));
        if (!decoded.empty()) {
          text += decoded;
          at = semicolon + 1;
          continue;
        }
      }
    }
    // Line ends and runs of blanks in the source are one blank, as a browser shows them.
    if (c == '\r' || c == '\n' || c == '\t' || c == ' ') {
      if (!text.empty() && text.back() != ' ' && text.back() != '\n') text += ' ';
    } else {
      text += c;
    }
    ++at;
  }
  return text;
}

namespace {

// Groups whose text is not the document's: fonts, colours, styles, pictures, the document's
// information, and every "\*" destination.
bool IsHiddenDestination(std::string_view word) {
  for (const char* hidden : {"fonttbl", "colortbl", "stylesheet", "info", "pict", "header",
                             "footer", "object", "listtable", "listoverridetable", "themedata",
                             "datastore", "latentstyles", "rsidtbl", "generator", "xmlnstbl"})
    if (word == hidden) return true;
  return false;
}

}  // namespace

std::string TextOfRtf(std::string_view rtf,
                      const std::function<std::string(const std::string&)>& fromAnsi) {
  std::string text, ansi;
  const auto flushAnsi = [&] {
    if (!ansi.empty()) text += fromAnsi(ansi);
    ansi.clear();
  };
  int depth = 0;
  int hiddenFrom = -1;  // the depth of the hidden group being passed over; -1 none
  int skipAfterUnicode = 0;
  std::size_t at = 0;
  const auto hidden = [&] { return hiddenFrom >= 0 && depth >= hiddenFrom; };
  while (at < rtf.size()) {
    const char c = rtf[at++];
    if (c == '{') {
      ++depth;
      continue;
    }
    if (c == '}') {
      if (hiddenFrom >= 0 && depth <= hiddenFrom) hiddenFrom = -1;
      if (depth > 0) --depth;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c != '\\') {
      if (skipAfterUnicode > 0) {
        --skipAfterUnicode;
      } else if (!hidden()) {
        flushAnsi();
        text += c;
      }
      continue;
    }
    if (at >= rtf.size()) break;
    const char next = rtf[at];
    if (next == '\'') {  // \'hh: a byte of the 8-bit set
      if (at + 2 < rtf.size() && std::isxdigit(static_cast<unsigned char>(rtf[at + 1])) &&
          std::isxdigit(static_cast<unsigned char>(rtf[at + 2]))) {
        const int byte = std::stoi(std::string(rtf.substr(at + 1, 2)), nullptr, 16);
        if (skipAfterUnicode > 0)
          --skipAfterUnicode;
        else if (!hidden())
          ansi += static_cast<char>(byte);
      }
      at += 3;
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(next))) {  // a control symbol
      ++at;
      if (next == '*' && hiddenFrom < 0) hiddenFrom = depth;
      if (!hidden() && (next == '\\' || next == '{' || next == '}')) {
        flushAnsi();
        text += next;
      }
      if (!hidden() && next == '~') text += "\xC2\xA0";
      continue;
    }
    // A control word: letters, an optional signed number, and one blank that belongs to it.
    const std::size_t wordStart = at;
    while (at < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[at]))) ++at;
    const std::string_view word = rtf.substr(wordStart, at - wordStart);
    const std::size_t numberStart = at;
    if (at < rtf.size() && rtf[at] == '-') ++at;
    while (at < rtf.size() && at - numberStart < 10 &&
           std::isdigit(static_cast<unsigned char>(rtf[at])))
      ++at;
    const std::string_view number = rtf.substr(numberStart, at - numberStart);
    if (at < rtf.size() && rtf[at] == ' ') ++at;
    if (IsHiddenDestination(word) && hiddenFrom < 0) hiddenFrom = depth;
    if (hidden()) continue;
    if (word == "par" || word == "line" || word == "row") {
      flushAnsi();
      text += "\r\n";
    } else if (word == "tab" || word == "cell") {
      flushAnsi();
      text += '\t';
    } else if (word == "u" && !number.empty() && number != "-") {
      flushAnsi();
      long value = std::stol(std::string(number));
      if (value < 0) value += 65536;
      if (value > 0 && value <= 0xFFFF) text += Utf8FromUtf16(std::u16string(1, char16_t(value)));
      skipAfterUnicode = 1;
    }
  }
  flushAnsi();
  return text;
}
