#pragma once
// The program keeps file names as UTF-8 strings and turns them into the system's own form
// only here. On Windows a whole path past the old limit of 260 takes the system's long form
// ("\\?\" before it) on the way in and drops it on the way out.
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);
