#pragma once
// What the person is told of files that could not be deleted.
#include <string>
#include <vector>

#include "ui/filesystem.h"

struct TNotDeleted {
  std::string name;  // as the file list shows it
  TDeleteFailure why;
};

// The reason in a few words.
std::string DeleteFailureText(TDeleteFailure why);
// One message for them all: a line per file with its reason, at most ten, then how many more.
std::string NotDeletedText(const std::vector<TNotDeleted>& left);
