#include "app/settings.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <span>
#include <variant>
#include <vector>

namespace {

// One line of the file: the member it holds, whose type says how it is written and read.
using TLineMember = std::variant<std::string TSettings::*, int TSettings::*, bool TSettings::*>;

const TLineMember kLines[] = {
    &TSettings::folder,
    &TSettings::format,
    &TSettings::numberStyle,
    &TSettings::baseName,
    &TSettings::number,
    &TSettings::upperCase,
    &TSettings::autoTargetMenu,
    &TSettings::clearAfterSave,
    &TSettings::overwrite,
    &TSettings::keepSettings,
    &TSettings::autoSave,
    &TSettings::autoTarget,
    &TSettings::autoPictureFormat,
    &TSettings::sequence,
    &TSettings::textExt,
    &TSettings::autoSavePicture,
    &TSettings::autoSaveText,
    &TSettings::utf8Text,
    &TSettings::smallestPng,
    &TSettings::lossyWebp,
    &TSettings::stayInTray,
    &TSettings::hotKey,
    &TSettings::richText,
};

// The lines every file has; those after them are written as far as one differs from its
// default.
constexpr std::size_t kAlwaysWritten = 17;

// Whether a line holds its default value.
const TSettings kDefaults;

bool IsDefault(const TSettings& settings, const TLineMember& member) {
  return std::visit([&](auto field) { return settings.*field == kDefaults.*field; }, member);
}

void SetDefault(TSettings& settings, const TLineMember& member) {
  std::visit([&](auto field) { settings.*field = kDefaults.*field; }, member);
}

// The C library's atol: leading blanks, an optional sign, digits; stops at anything else.
long Atol(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    if (value < 100000000000LL) value = value * 10 + (s[i] - '0');
  if (value > 2147483647LL) value = 2147483647LL;  // kept within a 32-bit long
  return static_cast<long>(negative ? -value : value);
}

// The lines of the bytes in order, each without its line end.
class TLineReader {
 public:
  explicit TLineReader(std::string_view bytes) : rest_(bytes) {}
  bool Next(std::string_view& line) {
    if (done_) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    if (end == std::string_view::npos) {
      done_ = true;
      if (line.empty()) return false;  // nothing after the last line end
    } else {
      rest_.remove_prefix(end + 1);
    }
    return true;
  }

 private:
  std::string_view rest_;
  bool done_ = false;
};

}  // namespace

TAutoTarget AutoTargetOfLine(int line) {
  return line == 0 ? TAutoTarget::Pictures : line == 1 ? TAutoTarget::Texts : TAutoTarget::Both;
}

int LineOfAutoTarget(TAutoTarget target) {
  return target == TAutoTarget::Pictures ? 0 : target == TAutoTarget::Texts ? 1 : 2;
}

TSettings ParseSettings(std::string_view bytes, TSettings missing, const TTextConversion& fromAnsi,
                        int* linesRead) {
  TSettings settings = std::move(missing);
  const bool utf8 = bytes.starts_with(kUtf8Mark);
  if (utf8) bytes.remove_prefix(kUtf8Mark.size());
  TLineReader reader(bytes);
  int lines = 0;
  for (const TLineMember& member : kLines) {
    std::string_view line;
    if (!reader.Next(line)) break;
    ++lines;
    if (const auto* text = std::get_if<std::string TSettings::*>(&member)) {
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      settings.*(*text) = utf8 ? std::string(line) : fromAnsi(std::string(line));
    } else if (const auto* number = std::get_if<int TSettings::*>(&member)) {
      settings.*(*number) = static_cast<int>(Atol(line));
    } else {
      settings.*std::get<bool TSettings::*>(member) = Atol(line) != 0;
    }
  }
  // Lines 16 and 17 refine line 12; a file without them means what line 12 says.
  const TAutoTarget target = AutoTargetOfLine(settings.autoTarget);
  if (lines < 16) settings.autoSavePicture = TakesPictures(target);
  if (lines < 17) settings.autoSaveText = TakesTexts(target);
  // The lines after 17 are written only when one differs from its default: a file without
  // them had the defaults.
  for (std::size_t i = std::max<std::size_t>(static_cast<std::size_t>(lines), kAlwaysWritten);
       i < std::size(kLines); ++i)
    SetDefault(settings, kLines[i]);
  if (linesRead) *linesRead = lines;
  return settings;
}

namespace {

// The texts in the 8-bit set, in the order of the lines; none when one of them cannot be, or
// when the file would then start as a file in UTF-8 does.
std::optional<std::vector<std::string>> TextsInAnsi(const TSettings& settings,
                                                    std::span<const TLineMember> lines,
                                                    const TExactConversion& toAnsi) {
  std::vector<std::string> texts;
  for (const TLineMember& member : lines) {
    const auto* text = std::get_if<std::string TSettings::*>(&member);
    if (!text) continue;
    std::optional<std::string> ansi = toAnsi(settings.*(*text));
    if (!ansi) return std::nullopt;
    texts.push_back(std::move(*ansi));
  }
  if (!texts.empty() && texts.front().starts_with(kUtf8Mark)) return std::nullopt;
  return texts;
}

}  // namespace

std::string FormatSettings(const TSettings& settings, const TExactConversion& toAnsi) {
  std::size_t count = std::size(kLines);
  while (count > kAlwaysWritten && IsDefault(settings, kLines[count - 1])) --count;
  const std::span<const TLineMember> lines = std::span(kLines).first(count);
  const std::optional<std::vector<std::string>> ansi = TextsInAnsi(settings, lines, toAnsi);
  std::string out = ansi ? "" : std::string(kUtf8Mark);
  std::size_t nextText = 0;
  for (const TLineMember& member : lines) {
    if (const auto* text = std::get_if<std::string TSettings::*>(&member))
      out += ansi ? (*ansi)[nextText++] : settings.*(*text);
    else if (const auto* number = std::get_if<int TSettings::*>(&member))
      out += std::to_string(settings.*(*number));
    else
      out += settings.*std::get<bool TSettings::*>(member) ? '1' : '0';
    out += "\r\n";
  }
  return out;
}
