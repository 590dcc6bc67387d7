#pragma once
// The rich forms of a copied text, as other programs put them on the clipboard: "HTML Format"
// (a header of byte offsets, then HTML in UTF-8, the copied fragment within the context the
// copying program gives for it) and "Rich Text Format" (an RTF document's bytes). Both come from
// another program: every offset is checked against the data before a byte is read, and what
// cannot be taken whole is refused, the plain text of the copy being saved instead.
#include <optional>
#include <string>
#include <string_view>

// The header of an "HTML Format" copy. Offsets count bytes from the start of the data; -1 where
// the header does not give one, or gives something that is not a number.
struct THtmlClipHeader {
  long long startHtml = -1;
  long long endHtml = -1;
  long long startFragment = -1;
  long long endFragment = -1;
  std::string sourceUrl;   // the page the copy came from, as given; empty without one
  std::size_t length = 0;  // the header's own bytes, from the start of the data
};

// The header's lines ("Name:value", each ended by CR LF, LF or CR) up to the first line that is
// not one (the HTML's first "<"). Unknown names are passed over. Never reads past the data.
THtmlClipHeader ReadHtmlClipHeader(std::string_view data);

// What an "HTML Format" copy is saved as: a whole UTF-8 document a browser opens as the copied
// part looked.
struct THtmlClip {
  std::string document;
  std::string sourceUrl;  // the page's address when it is one a link may name, else empty
};

// The document of an "HTML Format" copy: the context the header gives (StartHTML..EndHTML) when
// it holds the fragment, else the fragment alone within a document of its own; with a
// `<meta charset="utf-8">` first in its head, and a `<base href>` of the page's address so that
// relative links and pictures resolve. None (the plain text is saved instead) when the fragment's
// offsets are missing, reversed, past the data or inside the header, or the part is not UTF-8.
std::optional<THtmlClip> HtmlOfClip(std::string_view data);

// The bytes of a "Rich Text Format" copy to save: up to the first NUL byte (a memory block is
// often longer than its text). None when they do not start as RTF does ("{\rtf"): the plain text
// is saved instead. An RTF that lacks its closing brace is saved as it is: readers take what
// they can of it, and nothing of the copy is lost.
std::optional<std::string> RtfOfClip(std::string_view data);

// The rich forms' files, by their extensions ("html", "rtf", in any letter case).
enum class TRichForm { None, Html, Rtf };
inline constexpr const char* kHtmlExtension = "html";
inline constexpr const char* kRtfExtension = "rtf";
TRichForm RichFormOfName(const std::string& name);

// An HTML document as "HTML Format" data for the clipboard: the header with its offsets, the
// document as the context, and what its body holds as the fragment.
std::string HtmlClipOfDocument(std::string_view document);
