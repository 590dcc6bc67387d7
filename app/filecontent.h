#pragma once
// What the preview, the viewer and the copy read from a chosen file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/richclip.h"

// The file's length, -1 when it cannot be opened; a signed 32-bit count as the size text has
// always shown (a file of 2 GiB or more gives a meaningless number).
long FileLength(const std::string& path);
// The text of a file (UTF-8 behind a byte-order mark, well-formed UTF-8, or the system's 8-bit
// character set) split into lines at CR LF, LF or CR, as a text control loads it; of a very long
// file only the beginning, and a last line that says so.
std::vector<std::string> TextLines(const std::vector<std::uint8_t>& bytes);
// The same for a file named `name`; with `rich`, a rich form's file (.html, .rtf) gives the text
// a person reads in it, without its markup.
// The text of a rich form's file, whole.
std::string TextOfRichFile(TRichForm form, const std::string& bytes);
// A text's lines as a text control shows them (see ShownText).
std::vector<std::string> ShownLines(const std::string& text);
std::vector<std::string> FileTextLines(const std::string& name,
                                       const std::vector<std::uint8_t>& bytes, bool rich);

// A text control stays responsive with this many bytes of text; a longer text shows its
// beginning.
constexpr std::size_t kShownTextBytes = 1 << 20;
// The text as a text control shows it: a long one cut at a line end (or a character) within
// kShownTextBytes, with a line that says how long the whole is.
std::string ShownText(std::string text);
