#pragma once
// File names in the lists: masks and order. UTF-8 paths come from imaging/utf8path.h.
#include <string>
#include <string_view>

#include "imaging/utf8path.h"

// Case-insensitive match of a file name against a mask of *, ? and plain characters; the case
// of ASCII letters is ignored, every other byte must be equal. A mask ending in "." also
// matches the names without an extension ("*." lists "README" but not "a.txt"). Masks joined by
// "|" (a character no file name holds) match a name any one of them matches.
bool MatchesMask(const std::string& name, const std::string& mask);
// Ordering of names in the lists: ASCII letters without case, then byte order.
bool NameLess(const std::string& a, const std::string& b);
// Equal names, ASCII letters without case.
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
// Whether `text` begins with `prefix`, the case of ASCII letters ignored.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
