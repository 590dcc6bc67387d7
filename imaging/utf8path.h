#pragma once
// The program keeps file names as UTF-8 strings and turns them into the system's own form
// only here.
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& text);
// Drops the system's long form ("\\?\" before a path), should a path come back in it.
std::string Utf8FromPath(const std::filesystem::path& path);
// The path as it is handed to the system's calls: on Windows, a whole path past the old limit
// of 260 in the system's long form ("\\?\C:\..." or "\\?\UNC\server\..."), which takes
// up to 32,767 characters whatever the system's long-path setting; otherwise the path itself.
// Only for the call: the library's path arithmetic (parts, parent, normalising) does not know
// the long form, and works on the plain one.
std::filesystem::path SystemForm(const std::filesystem::path& path);
