/*
 * Builds the command the sign-in Run entry holds and reads one back: SignInCommandOf quotes each
 * path, and SignInStartOf splits with CommandLineArguments, the same rules the quoting targets, so
 * a written command parses back to the same program and folder.
 */
#include "app/signin.h"

namespace {

// One argument quoted: backslashes before the closing quote doubled, so that they stay
// backslashes. Paths hold no quote of their own.
std::string Quoted(const std::string& argument) {
  std::size_t trailing = 0;
  while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == '\\') ++trailing;
  return "\"" + argument + std::string(trailing, '\\') + "\"";
}

}  // namespace

std::string SignInCommandOf(const TSignInStart& start) {
  return Quoted(start.program) + " " + kSignInSwitch + " " + Quoted(start.folder);
}

std::optional<TSignInStart> SignInStartOf(const std::string& command) {
  const std::vector<std::string> arguments = CommandLineArguments(command);
  // Only the exact shape written here counts: three arguments with the switch in the middle.
  if (arguments.size() != 3 || arguments[1] != kSignInSwitch) return std::nullopt;
  if (arguments[0].empty() || arguments[2].empty()) return std::nullopt;
  return TSignInStart{arguments[0], arguments[2]};
}

std::vector<std::string> CommandLineArguments(const std::string& line) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at >= line.size()) return arguments;
    std::string argument;
    bool quoted = false;
    while (at < line.size() && (quoted || (line[at] != ' ' && line[at] != '\t'))) {
      std::size_t backslashes = 0;
      while (at < line.size() && line[at] == '\\') ++backslashes, ++at;
      if (at < line.size() && line[at] == '"') {
        // For example, three backslashes then a quote give one backslash and a literal quote.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2) {
          argument += '"';
        } else if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
          argument += '"';  // "" inside quotes: a quote
          ++at;
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        // Backslashes not followed by a quote stay as they are.
        argument.append(backslashes, '\\');
        if (at < line.size() && (quoted || (line[at] != ' ' && line[at] != '\t')))
          argument += line[at++];
      }
    }
    arguments.push_back(argument);
  }
}
