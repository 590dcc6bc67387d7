#pragma once
// The name of the next file: the base string, the sequence number in its style, the format's
// extension in the chosen letter case, and the folder it goes into. No controls: the main window
// copies its fields in and shows what comes out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/fileformat.h"
#include "app/namecheck.h"
#include "app/namefields.h"

// Only ASCII letters change case, so a multi-byte character of a name stays whole.
std::string AsciiCase(std::string s, bool upper);

// The styles of the sequence number, as the style radio group orders them.
enum class TNumberStyle { Plain = 0, TwoDigits = 1, ThreeDigits = 2 };
TNumberStyle NumberStyleOfIndex(int index);
// The number as the number field shows it: "7", "07" or "007".
std::string NumberText(int number, TNumberStyle style);
// The styles say how many digits a number has at least, not at most: after 99 comes 100. A save
// goes no further than this number, which no person reaches by copying; the number is then
// refused rather than any file replaced.
constexpr int kLastNumber = 999999;

// The path of `name` in `folder`: no separator after a drive root ("C:\").
std::string JoinPath(const std::string& folder, const std::string& name, char delimiter);

struct TNaming {
  std::string folder;
  std::string base;        // the base string, with its fields and folder separators as typed
  TNameFields fields;      // what the base string's fields are filled in with
  bool sequence = true;    // the name carries the number
  std::string numberText;  // the number as typed or shown
  int formatIndex = 0;     // the format radio group's index; outside the four: no extension
  std::string textExt;     // the text format's extension as the user gave it
  bool upperCase = false;  // the extension in capitals
  char delimiter = '\\';

  struct TName {
    // With the extension; its sub-folders, from the base string, joined by the delimiter.
    std::string name;
    // A name of its own before the extension as typed (the base string or the number): a file
    // may be saved. Whether the filled-in name can be a file's is asked at the save.
    bool ready = false;
  };
  // The next file's name; none while the number field is empty (being typed over): the name
  // shown so far stays.
  std::optional<TName> Next() const;
  // The path of a file name in the folder.
  std::string PathOf(const std::string& name) const { return JoinPath(folder, name, delimiter); }
  // Why no file can be saved under the name (with its sub-folders); none when one can.
  std::optional<TNameProblem> ProblemOf(const std::string& name) const;
  // The sub-folders the name goes into, outermost first, each as a name in the folder: for
  // "2026\12\a.png", "2026" and then "2026\12".
  std::vector<std::string> FoldersOf(const std::string& name) const;

  // Whether a file (or folder) of the name is in the folder.
  using TTaken = std::function<bool(const std::string& name)>;
  struct TFreeName {
    TName name;
    int number = 0;  // the number the name carries (the one given, without the number)
  };
  // The first name from this one on that names nothing in the folder, for a save that must
  // not replace a file. `number` is the number shown in `style`: with the number, the next
  // numbers are tried (the first one as shown, the others in the style, so a number typed
  // "007" is tried as typed); without it, "-2", "-3", ... before the extension. None when the
  // names would go past kLastNumber, or when no name can be made.
  std::optional<TFreeName> FirstFree(int number, TNumberStyle style, const TTaken& taken) const;
};
