#include "app/richclip.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ui/paths.h"
#include "ui/unicode.h"

namespace {

// A header's offset: an optional plus sign and up to 18 digits, blanks around; -1 for anything
// else (a negative number among them), so a number no data can reach never wraps into one.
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

// An address a `<base href>` may carry: a web or file address of printable characters, none of
// which can end the attribute or the tag. Anything else (a script's address among them) names no
// page to resolve links against.
bool IsPageAddress(std::string_view url) {
  if (url.empty() || url.size() > 4096 || !IsValidUtf8(url)) return false;
  for (std::string_view scheme : {"http://", "https://", "file:", "ftp://"})
    if (StartsWithIgnoringCase(url, scheme)) {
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
    if (part[at] != '<' || !StartsWithIgnoringCase(part.substr(at + 1), name)) continue;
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
    return extension.size() == wanted.size() && StartsWithIgnoringCase(extension, wanted);
  };
  return is(kHtmlExtension)  ? TRichForm::Html
         : is(kRtfExtension) ? TRichForm::Rtf
                             : TRichForm::None;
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
      if (document[at] == '<' && StartsWithIgnoringCase(document.substr(at), "</body")) {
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
