#pragma once
// The questions and changes of single files the program asks the system, at any path length.
// On Windows they are the system's own calls with the path in its long form where it needs
// one: the C runtime's stat, under the standard library's file-system calls, does not take that
// form (Wine's does), so a long path would read as missing there.
#include <filesystem>

// Whether a file or folder is at the path.
bool ExistsAt(const std::filesystem::path& path);
// Whether a folder is at the path.
bool FolderAt(const std::filesystem::path& path);
// Removes the file (or empty folder); false when nothing was removed.
bool RemoveAt(const std::filesystem::path& path);
// Makes the one folder; false when it cannot be made (or is there already).
bool MakeFolderAt(const std::filesystem::path& path);
