#pragma once
// Starting the program at the person's sign-in: the command the per-user Run entry holds. It
// names the program and the folder whose settings file the person used when turning the option
// on, since a start at sign-in is not made in that folder.
#include <optional>
#include <string>
#include <vector>

// The entry's name, and the switch that marks a start at sign-in.
inline constexpr const char* kSignInName = "MEMOTRAY";
inline constexpr const char* kSignInSwitch = "/signin";

struct TSignInStart {
  std::string program;  // the executable's full path
  std::string folder;   // the folder of the settings file
  bool operator==(const TSignInStart&) const = default;
};

// "\"PROGRAM\" /signin \"FOLDER\"", each path quoted as the system's command-line rules read it
// back whole (a folder ending in "\" included).
std::string SignInCommandOf(const TSignInStart& start);
// The start an entry describes; none for a command this program does not write.
std::optional<TSignInStart> SignInStartOf(const std::string& command);
// The arguments of a command line as the system's C runtime splits it: blanks between them,
// quotes around blanks, 2n backslashes before a quote are n and the quote delimits, 2n+1 are n
// and a quote.
std::vector<std::string> CommandLineArguments(const std::string& line);
