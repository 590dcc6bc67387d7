#pragma once
// Whether a filled-in name can be saved under, asked before anything is written: a base string
// is typed freely, and its fields and sub-folders are filled in only at the save.
#include <cstddef>
#include <optional>
#include <string>

#include "imaging/stream.h"

// The longest names the system gives a file or folder, in UTF-16 units as it counts them: 255
// for each part of a path; the temporary file written beside a saved one has a short name of
// its own. A whole path may be longer than the old limit of 260 (the program keeps no buffer of
// that size, and writes such a path in the system's long form): up to the system's 32,767,
// less that form's prefix and room for the temporary file's name, so that the check and the
// write agree.
constexpr std::size_t kLongestPart = 255;
constexpr std::size_t kLongestFileName = kLongestPart;
constexpr std::size_t kSystemLongestPath = 32767;
constexpr std::size_t kLongFormPrefix = 6;  // "\\?\UNC\" in place of a share's "\\"
constexpr std::size_t kLongestPath = kSystemLongestPath - kLongFormPrefix - kLongestTemporaryName;

// Whether a file or folder name cannot hold the (ASCII) character: a separator, one of
// : * ? " < > |, or a control character.
bool CannotBeInName(unsigned char c);

enum class TNameFault {
  Empty,      // nothing before the extension (a picture named by a text's first words)
  Character,  // a character no file name holds
  Reserved,   // a name the system keeps for a device (CON, NUL, COM1, ...)
  SubFolder,  // a sub-folder part that cannot be a folder's name
  TooLong,    // a name or folder part, or the whole path, past its longest
};

struct TNameProblem {
  TNameFault fault;
  std::string part;  // the name, folder or path at fault
};

// The problem of the name `relative` (sub-folders joined by `delimiter`, the extension last)
// whose whole path is `path`; none when a file can be saved under it. `extension` is the
// length of the extension with its dot (0 for none), which the check of an empty name leaves
// out.
std::optional<TNameProblem> ProblemOfName(const std::string& relative, const std::string& path,
                                          char delimiter, std::size_t extension);

// The message that says the problem, shown under the name error's caption.
std::string NameProblemText(const TNameProblem& problem);
