#include "app/richclip.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ui/unicode.h"

namespace {

// A header's offset: an optional sign and up to 18 digits, blanks around; -1 for anything else,
// so a number no data can reach never wraps into one that can.
long long OffsetOf(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.empty() || value.front() == '-') return -1;
  if (value.front() == '+') value.remove_prefix(1);
  if (value.empty() || value.size() > 18) return -1;
  long long n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The next line of `data` from `at`, without its end; `at` moves past the end.
std::string_view NextLine(std::string_view data, std::size_t& at) {
  const std::size_t end = std::min(data.find_first_of("\r\n", at), data.size());
  const std::string_view line = data.substr(at, end - at);
  at = end;
  if (at < data.size() && data[at] == '\r') ++at;
  if (at < data.size() && data[at] == '\n') ++at;
  return line;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// An address a `<base href>` may carry: a web or file address of printable characters, none of
// which can end the attribute or the tag. Anything else (a script's address among them) names no
// page to resolve links against.
bool IsPageAddress(std::string_view url) {
  if (url.empty() || url.size() > 4096 || !IsValidUtf8(url)) return false;
  for (std::string_view scheme : {"http://", "https://", "file:", "ftp://"})
    if (StartsWithNoCase(url, scheme)) {
      return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '`';
      });
    }
  return false;
}

std::string AttributeText(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

// Where the tag named `name` (as in "<head" or "<html") ends, just past its ">"; npos when the
// part has no such tag. "<header" is not "<head".
std::size_t PastTag(std::string_view part, std::string_view name) {
  for (std::size_t at = 0; at < part.size(); ++at) {
    if (part[at] != '<' || !StartsWithNoCase(part.substr(at + 1), name)) continue;
    const std::size_t after = at + 1 + name.size();
    if (after < part.size() && part[after] != '>' && part[after] != '/' &&
        !std::isspace(static_cast<unsigned char>(part[after])))
      continue;
    const std::size_t close = part.find('>', after);
    return close == std::string_view::npos ? std::string_view::npos : close + 1;
  }
  return std::string_view::npos;
}

// The part as a whole document, with what the head must say first.
std::string Document(std::string_view part, const std::string& head) {
  if (const std::size_t at = PastTag(part, "head"); at != std::string_view::npos) {
    // A document this program wrote says it first already.
    if (part.substr(at).starts_with(head)) return std::string(part);
    return std::string(part.substr(0, at)) + head + std::string(part.substr(at));
  }
  if (const std::size_t at = PastTag(part, "html"); at != std::string_view::npos)
    return std::string(part.substr(0, at)) + "<head>" + head + "</head>" +
           std::string(part.substr(at));
  return "<!DOCTYPE html>\r\n<html>\r\n<head>" + head + "</head>\r\n<body>\r\n" +
         std::string(part) + "\r\n</body>\r\n</html>\r\n";
}

// Offsets [start, end) lie within the data, in order, after the header.
bool Within(long long start, long long end, std::size_t from, std::size_t size) {
  return start >= static_cast<long long>(from) && start <= end &&
         end <= static_cast<long long>(size);
}

std::string_view WithoutTrailingNul(std::string_view part) {
  while (!part.empty() && part.back() == '\0') part.remove_suffix(1);
  return part;
}

}  // namespace

THtmlClipHeader ReadHtmlClipHeader(std::string_view data) {
  THtmlClipHeader header;
  std::size_t at = 0;
  while (at < data.size()) {
    const std::size_t lineStart = at;
    const std::string_view line = NextLine(data, at);
    const std::size_t colon = line.find(':');
    if (line.empty() || line.front() == '<' || colon == std::string_view::npos) {
      at = lineStart;
      break;
    }
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    if (name == "StartHTML") header.startHtml = OffsetOf(value);
    if (name == "EndHTML") header.endHtml = OffsetOf(value);
    if (name == "StartFragment") header.startFragment = OffsetOf(value);
    if (name == "EndFragment") header.endFragment = OffsetOf(value);
    if (name == "SourceURL") header.sourceUrl = std::string(value);
  }
  header.length = at;
  return header;
}

std::optional<THtmlClip> HtmlOfClip(std::string_view data) {
  const THtmlClipHeader h = ReadHtmlClipHeader(data);
  if (!Within(h.startFragment, h.endFragment, h.length, data.size())) return std::nullopt;
  const auto slice = [&](long long start, long long end) {
    return WithoutTrailingNul(
        data.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  };
  const std::string_view fragment = slice(h.startFragment, h.endFragment);
  if (!IsValidUtf8(fragment)) return std::nullopt;
  // The context, when it holds the fragment and is text; else the fragment alone.
  std::string_view part = fragment;
  if (Within(h.startHtml, h.endHtml, h.length, data.size()) && h.startHtml <= h.startFragment &&
      h.endFragment <= h.endHtml && IsValidUtf8(slice(h.startHtml, h.endHtml)))
    part = slice(h.startHtml, h.endHtml);
  THtmlClip clip;
  std::string head = "<meta charset=\"utf-8\">";
  if (IsPageAddress(h.sourceUrl)) {
    clip.sourceUrl = h.sourceUrl;
    head += "<base href=\"" + AttributeText(h.sourceUrl) + "\">";
  }
  clip.document = Document(part, head);
  return clip;
}

std::optional<std::string> RtfOfClip(std::string_view data) {
  data = data.substr(0, data.find('\0'));
  if (data.substr(0, 5) != "{\\rtf") return std::nullopt;
  return std::string(data);
}

TRichForm RichFormOfName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return TRichForm::None;
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  const auto is = [&](std::string_view wanted) {
    return extension.size() == wanted.size() && StartsWithNoCase(extension, wanted);
  };
  return is(kHtmlExtension)  ? TRichForm::Html
         : is(kRtfExtension) ? TRichForm::Rtf
                             : TRichForm::None;
}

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
        while (found < html.size() && !StartsWithNoCase(html.substr(found), closing)) ++found;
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

std::string HtmlClipOfDocument(std::string_view document) {
  // The fragment is what the body holds; a document without a body is a fragment whole.
  std::size_t start = PastTag(document, "body");
  std::size_t end = std::string_view::npos;
  if (start == std::string_view::npos) {
    start = 0;
    end = document.size();
  } else {
    for (std::size_t at = start; at < document.size(); ++at)
      if (document[at] == '<' && StartsWithNoCase(document.substr(at), "</body")) {
        end = at;
        break;
      }
    if (end == std::string_view::npos) end = document.size();
  }
  const auto header = [](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
                  "EndFragment:%010zu\r\n",
                  a, b, c, d);
    return std::string(text);
  };
  const std::size_t length = header(0, 0, 0, 0).size();
  return header(length, length + document.size(), length + start, length + end) +
         std::string(document);
}
