#pragma once
// What the preview, the viewer and the copy read from a chosen file.
#include <cstdint>
#include <string>
#include <vector>

// The file's length, -1 when it cannot be opened; a signed 32-bit count as the size text has
// always shown (a file of 2 GiB or more gives a meaningless number).
long FileLength(const std::string& path);
// The 8-bit text of a file split into lines at CR LF, LF or CR, as a text control loads it,
// each line turned from the system's 8-bit character set into the program's strings.
std::vector<std::string> TextLines(const std::vector<std::uint8_t>& bytes);
