/*
 * Turns a chosen file's bytes into what a text control shows. The bytes are decoded as plain or
 * rich text, cut by ShownText and split into lines by LinesOf.
 */
#include "app/filecontent.h"

#include <fstream>

#include "app/clipread.h"
#include "app/richtext.h"
#include "ui/application.h"
#include "ui/paths.h"

long FileLength(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary | std::ios::ate);
  if (!in) return -1;
  return static_cast<long>(static_cast<std::int32_t>(static_cast<std::int64_t>(in.tellg())));
}

std::string ShownText(std::string text) {
  if (text.size() <= kShownTextBytes) return text;
  const std::size_t whole = text.size();
  // The last LF at or before kShownTextBytes. The cut goes just after it, so the line end is kept.
  std::size_t cut = text.rfind('\n', kShownTextBytes);
  // With no line end in range, the cut steps back over UTF-8 continuation bytes (10xxxxxx) so that
  // no character is split.
  if (cut == std::string::npos) {
    cut = kShownTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  } else {
    ++cut;
  }
  text.resize(cut);
  // A cut in mid-line gets CR LF, so the note starts on its own line.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  return text + "……（全 " + std::to_string(whole) + " バイトのうち先頭だけを表示しています）";
}

namespace {

// The lines of a text, split at CR LF, LF or CR, as a text control loads it.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // CR LF counts as one break, and a lone CR or LF also ends a line.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  // A trailing break adds no empty last line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> TextLines(const std::vector<std::uint8_t>& bytes) {
  return ShownLines(TextOfFile(std::string(bytes.begin(), bytes.end()), Application().Platform()));
}

std::vector<std::string> FileTextLines(const std::string& name,
                                       const std::vector<std::uint8_t>& bytes, bool rich) {
  const TRichForm form = rich ? RichFormOfName(name) : TRichForm::None;
  if (form == TRichForm::None) return TextLines(bytes);
  return ShownLines(TextOfRichFile(form, std::string(bytes.begin(), bytes.end())));
}

std::vector<std::string> ShownLines(const std::string& text) { return LinesOf(ShownText(text)); }

std::string TextOfRichFile(TRichForm form, const std::string& bytes) {
  TPlatform& platform = Application().Platform();
  if (form == TRichForm::Html) return TextOfHtml(TextOfFile(bytes, platform));
  // RTF gets its raw bytes together with the platform's code-page conversion. HTML is first
  // decoded as a text file would be.
  return TextOfRtf(bytes, [&](const std::string& ansi) { return platform.FromAnsi(ansi); });
}
