#include "app/filecontent.h"

#include <fstream>

#include "ui/application.h"
#include "ui/paths.h"

long FileLength(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary | std::ios::ate);
  if (!in) return -1;
  return static_cast<long>(static_cast<std::int32_t>(static_cast<std::int64_t>(in.tellg())));
}

std::vector<std::string> TextLines(const std::vector<std::uint8_t>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(Application().Platform().FromAnsi(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(Application().Platform().FromAnsi(line));
  return lines;
}
