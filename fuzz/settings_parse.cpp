// The settings file's parser alone, on any bytes: what it reads is written back as 17 lines, and
// those after them as far as one differs from its default (18 the UTF-8 option, 19 the smallest
// PNG, 20 the lossy WebP, 21 staying in the notification area, 22 the hotkey, 23 rich
// texts in their own form), that read back
// to the same settings; the missing lines keep the values given.
#include <string>
#include <string_view>

#include "app/settings.h"
#include "fuzz/fuzz_target.h"

namespace {

std::string Same(const std::string& s) { return s; }

std::size_t CountOf(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TSettings missing;
  missing.textExt = "TXT";
  int lines = -1;
  const TSettings read = ParseSettings(bytes, missing, Same, &lines);
  FUZZ_CHECK(lines >= 0 && lines <= 23);
  if (lines < 15) FUZZ_CHECK(read.textExt == "TXT");
  const std::string written = FormatSettings(read, Same);
  const TSettings defaults;
  const int fileLines = read.richText != defaults.richText         ? 23
                        : read.hotKey != defaults.hotKey           ? 22
                        : read.stayInTray != defaults.stayInTray   ? 21
                        : read.lossyWebp != defaults.lossyWebp     ? 20
                        : read.smallestPng != defaults.smallestPng ? 19
                        : read.utf8Text != defaults.utf8Text       ? 18
                                                                   : 17;
  FUZZ_CHECK(CountOf(written, "\n") == fileLines + CountOf(read.folder, "\n") +
                                           CountOf(read.baseName, "\n") +
                                           CountOf(read.textExt, "\n"));
  int again = 0;
  const TSettings reread = ParseSettings(written, TSettings{}, Same, &again);
  FUZZ_CHECK(again == fileLines);
  FUZZ_CHECK(reread == read);
  return 0;
}
