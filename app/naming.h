#pragma once
// The name of the next file: the base string, the sequence number in its style, the format's
// extension in the chosen letter case, and the folder it goes into. No controls: the main window
// copies its fields in and shows what comes out.
#include <optional>
#include <string>

#include "app/fileformat.h"

// Only ASCII letters change case, so a multi-byte character of a name stays whole.
std::string AsciiCase(std::string s, bool upper);

// The styles of the sequence number, as the style radio group orders them.
enum class TNumberStyle { Plain = 0, TwoDigits = 1, ThreeDigits = 2 };
TNumberStyle NumberStyleOfIndex(int index);
// The number as the number field shows it: "7", "07" or "007".
std::string NumberText(int number, TNumberStyle style);
// The largest number of the style: 99 with two digits, else 999.
int HighestNumber(TNumberStyle style);

// The path of `name` in `folder`: no separator after a drive root ("C:\").
std::string JoinPath(const std::string& folder, const std::string& name, char delimiter);

struct TNaming {
  std::string folder;
  std::string base;           // the base string
  bool sequence = true;       // the name carries the number
  std::string numberText;     // the number as typed or shown
  int formatIndex = 0;        // the format radio group's index; outside the four: no extension
  std::string textExt;        // the text format's extension as the user gave it
  bool upperCase = false;     // the extension in capitals
  char delimiter = '\\';

  struct TName {
    std::string name;    // with the extension
    bool ready = false;  // a name of its own before the extension: a file may be saved
  };
  // The next file's name; none while the number field is empty (being typed over): the name
  // shown so far stays.
  std::optional<TName> Next() const;
  // The path of a file name in the folder.
  std::string PathOf(const std::string& name) const { return JoinPath(folder, name, delimiter); }
};
