#pragma once
// The text a person reads in a rich form's file: what the content box, the viewer and the plain
// text of a copy back show of an HTML document or an RTF one.
#include <functional>
#include <string>
#include <string_view>

// The text a person reads in an HTML document: no tags, no scripts, styles or head; entities
// decoded; a line end after each block (paragraph, heading, row, list entry, line break).
std::string TextOfHtml(std::string_view html);
// The text of an RTF document: no control words and no hidden groups (fonts, colours, styles,
// pictures, "\*" destinations); \par and \line as line ends, \tab as a tab, \'hh as a byte of
// the 8-bit set (`fromAnsi` turns those into UTF-8), \uN as the character. Never reads past the
// data, however the groups nest or end.
std::string TextOfRtf(std::string_view rtf,
                      const std::function<std::string(const std::string&)>& fromAnsi);
