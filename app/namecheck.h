#pragma once
// Whether a filled-in name can be saved under, asked before anything is written: a base string
// is typed freely, and its fields and sub-folders are filled in only at the save.
#include <cstddef>
#include <optional>
#include <string>

// The longest save path, in UTF-16 units as the system counts them: the system's limit (259
// and the terminating zero) less what the temporary file written beside the target adds to
// its name, so that the file and its temporary both can be made.
constexpr std::size_t kLongestSavePath = 215;

enum class TNameFault {
  Empty,      // nothing before the extension (a picture named by a text's first words)
  Character,  // a character no file name holds
  Reserved,   // a name the system keeps for a device (CON, NUL, COM1, ...)
  SubFolder,  // a sub-folder part that cannot be a folder's name
  TooLong,    // the whole path past kLongestSavePath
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
