#pragma once
// UTF-8 inside the program, UTF-16 for the system's W calls.
#include <optional>
#include <string>

std::wstring Widen(const std::string& utf8);
// A file or folder path for the system's calls: in the long form past the old limit of 260.
std::wstring SystemPath(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);

// Between UTF-16 and the system's ANSI code page.
std::string ToCodePage(const std::wstring& utf16);
std::wstring FromCodePage(const std::string& ansi);
// The text in the code page when every character has its own code there (no replacement, no
// nearest look-alike); none otherwise.
std::optional<std::string> ToCodePageExactly(const std::wstring& utf16);
