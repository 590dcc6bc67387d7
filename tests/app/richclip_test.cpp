// The rich forms of a copied text: "HTML Format" in the shapes browsers, word processors and
// spreadsheets write it, hostile headers, and RTF.
#include "app/richclip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/richtext.h"

namespace {

// An "HTML Format" copy as a copying program writes it: the header with its offsets counted,
// then the context before the fragment, the fragment, the context after it.
struct TClipShape {
  // These lines are inserted right after the Version line and before StartHTML, where one browser
  // case puts its selection offsets.
  std::string headerLines;  // lines after Version and before the offsets, each ending in \r\n
  std::string before, fragment, after;
  std::string sourceUrl;  // empty: no SourceURL line
  bool context = true;    // false: StartHTML and EndHTML are -1 (no context given)
};

// Zero-pads to ten digits, e.g. 105 becomes 0000000105; the 16-byte buffer holds those digits and
// the terminator.
std::string Offset(std::size_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%010zu", n);
  return text;
}

std::string ClipOf(const TClipShape& shape) {
  const std::string url = shape.sourceUrl.empty() ? "" : "SourceURL:" + shape.sourceUrl + "\r\n";
  // Every offset is ten digits, so the header's length is known before the offsets are.
  const auto header = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
    const std::string html = shape.context ? "StartHTML:" + Offset(a) + "\r\nEndHTML:" + Offset(b)
                                           : "StartHTML:-1\r\nEndHTML:-1";
    return "Version:0.9\r\n" + shape.headerLines + html + "\r\nStartFragment:" + Offset(c) +
           "\r\nEndFragment:" + Offset(d) + "\r\n" + url;
  };
  // With no extra lines, a context and no SourceURL, the header is 13 + 22 + 20 + 26 + 24 = 105
  // bytes, the StartHTML that the hostile cases below write by hand.
  const std::size_t start = header(0, 0, 0, 0).size();
  // Every offset counts from the first byte of the data: the context starts right after the
  // header, and the fragment starts after the context that comes before it.
  const std::size_t fragment = start + shape.before.size();
  const std::size_t end = fragment + shape.fragment.size();
  const std::size_t endHtml = end + shape.after.size();
  // The arguments go StartHTML, EndHTML, StartFragment, EndFragment, so EndHTML is the end of the
  // whole data.
  return header(start, endHtml, fragment, end) + shape.before + shape.fragment + shape.after;
}

struct TShapeCase {
  const char* what;
  TClipShape shape;
  std::vector<std::string> held;     // in the document
  std::vector<std::string> missing;  // not in it
};

// Lets the test output name a case by its description instead of dumping its bytes.
void PrintTo(const TShapeCase& c, std::ostream* os) { *os << c.what; }

class HtmlShapes : public ::testing::TestWithParam<TShapeCase> {};

TEST_P(HtmlShapes, SavedAsAWholeUtf8DocumentWithTheCopiedPart) {
  const TShapeCase& c = GetParam();
  // ClipOf writes true offsets, so every producer's copy is expected to be accepted.
  const std::optional<THtmlClip> clip = HtmlOfClip(ClipOf(c.shape));
  ASSERT_TRUE(clip) << c.what;
  // The fragment must appear unchanged, byte for byte.
  EXPECT_NE(clip->document.find(c.shape.fragment), std::string::npos) << c.what;
  // The charset comes first in the head, before any the page itself gave.
  const std::size_t charset = clip->document.find("<meta charset=\"utf-8\">");
  ASSERT_NE(charset, std::string::npos) << c.what;
  EXPECT_LT(charset, clip->document.find(c.shape.fragment)) << c.what;
  // The first meta charset found must be the inserted one, so any charset tag the page gave comes
  // after it.
  EXPECT_EQ(clip->document.find("<meta charset"), charset) << c.what;
  for (const std::string& text : c.held)
    EXPECT_NE(clip->document.find(text), std::string::npos) << c.what << ": " << text;
  for (const std::string& text : c.missing)
    EXPECT_EQ(clip->document.find(text), std::string::npos) << c.what << ": " << text;
}

// A page's own html and body are kept and no DOCTYPE is added. A head of the page's own gets the
// charset and base at its start and no second head. A copy with no context, or whose only
// head-like tag is header, gets a head made for it. A base is written only when there is an
// address, with & escaped as &amp;.
const TShapeCase kShapes[] = {
    {"a browser: html and body around the fragment, the page's address",
     {"", "<html>\r\n<body>\r\n<!--StartFragment-->",
      "<h1>見出し</h1><p><b>bold</b> <a href=\"/wiki/x\">link</a> <img src=\"p.png\"></p>",
      "<!--EndFragment-->\r\n</body>\r\n</html>", "https://example.org/wiki/Page?a=1&b=2"},
     {"<html><head><meta charset=\"utf-8\"><base "
      "href=\"https://example.org/wiki/Page?a=1&amp;b=2\">"
      "</head>\r\n<body>",
      "<!--StartFragment-->", "</body>\r\n</html>"},
     {"<!DOCTYPE"}},
    {"a browser that gives the selection's offsets too",
     {"StartSelection:0000000000\r\nEndSelection:0000000000\r\n", "<html><body>",
      "<table><tr><td>1</td><td>2</td></tr></table>", "</body></html>", "http://example.com/"},
     {"<base href=\"http://example.com/\">"},
     {}},
    {"a word processor: a head of its own with a code page's charset, a local file's address",
     {"",
      "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\">\r\n<head>\r\n<meta "
      "http-equiv=Content-Type content=\"text/html; charset=shift_jis\">\r\n<style>p{margin:0}"
      "</style>\r\n</head>\r\n<body lang=JA>\r\n<!--StartFragment-->",
      "<p class=MsoNormal><i>強調</i>と<u>下線</u></p>", "<!--EndFragment-->\r\n</body>\r\n</html>",
      "file:///C:/Users/me/Documents/memo.docx"},
     {"<head><meta charset=\"utf-8\"><base "
      "href=\"file:///C:/Users/me/Documents/memo.docx\">\r\n<meta "
      "http-equiv",
      "<style>p{margin:0}</style>"},
     {"<head><head>"}},
    {"a spreadsheet without a context: the fragment in a document of its own",
     {"", "", "<table border=0><tr><td>42</td></tr></table>", "", "", false},
     {"<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<table",
      "</table>\r\n</body>\r\n</html>\r\n"},
     {"<base"}},
    {"a page whose <header> is no head",
     {"", "<header>top</header>", "<p>x</p>", "", ""},
     {"<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<header>top</header><p>x</p>"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Producers, HtmlShapes, ::testing::ValuesIn(kShapes));

// Headers no program should write, and data that is not what its header says: each is either
// refused (the plain text is saved instead) or taken as the fragment alone, and no byte outside
// the data is read (the sanitizers run this too).
struct THostileCase {
  const char* what;
  std::string data;
  const char* document;  // what is saved of it; nullptr: refused
};

// Version:0.9\r\n is 13 bytes, so after two ten-digit fragment lines of 26 and 24 bytes the data
// starts at 63, the offset the cases below use.
std::string Header(const std::string& lines) { return "Version:0.9\r\n" + lines; }

// Refused: no fragment offsets, an end past the data, a reversed range, a range inside the header,
// numbers that are not decimal, negatives, a number too large for 64 bits and a fragment that is
// not UTF-8. Kept: an empty fragment as an empty body; a context past the data, starting after the
// fragment or overlapping the header, which is dropped for the fragment alone; a javascript:
// address or one holding a quote and an angle bracket, which is dropped; and trailing zero bytes,
// which are left out.
const THostileCase kHostile[] = {
    {"no offsets at all", Header("") + "<b>x</b>", nullptr},
    {"no fragment offsets", Header("StartHTML:13\r\nEndHTML:21\r\n") + "<b>x</b>", nullptr},
    {"the fragment past the data", Header("StartFragment:64\r\nEndFragment:9999\r\n") + "<b>x</b>",
     nullptr},
    {"the fragment reversed", Header("StartFragment:66\r\nEndFragment:64\r\n") + "<b>x</b>",
     nullptr},
    {"the fragment inside the header", Header("StartFragment:0\r\nEndFragment:20\r\n") + "<b>x</b>",
     nullptr},
    {"offsets that are not numbers",
     Header("StartFragment:abc\r\nEndFragment:0x40\r\n") + "<b>x</b>", nullptr},
    {"negative offsets", Header("StartFragment:-5\r\nEndFragment:-1\r\n") + "<b>x</b>", nullptr},
    {"offsets past any size", Header("StartFragment:99999999999999999999\r\nEndFragment:1\r\n"),
     nullptr},
    {"a fragment that is not UTF-8",
     Header("StartFragment:0000000063\r\nEndFragment:0000000066\r\n") + "\x82\xa0\x82", nullptr},
    {"an empty fragment", Header("StartFragment:0000000063\r\nEndFragment:0000000063\r\n") + "x",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n\r\n</body>"
     "\r\n</html>\r\n"},
    {"a context past the data: the fragment alone",
     Header("StartHTML:0000000105\r\nEndHTML:0000009999\r\nStartFragment:0000000105\r\n"
            "EndFragment:0000000113\r\n") +
         "<b>x</b>",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
    {"a context that does not hold the fragment: the fragment alone",
     Header("StartHTML:0000000110\r\nEndHTML:0000000113\r\nStartFragment:0000000105\r\n"
            "EndFragment:0000000113\r\n") +
         "<b>x</b>",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
    {"a context that overlaps the header: the fragment alone",
     Header("StartHTML:0000000000\r\nEndHTML:0000000113\r\nStartFragment:0000000105\r\n"
            "EndFragment:0000000113\r\n") +
         "<b>x</b>",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
    {"a script's address names no page",
     Header("StartFragment:0000000094\r\nEndFragment:0000000102\r\nSourceURL:javascript:alert(1)"
            "\r\n") +
         "<b>x</b>",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
    {"an address that would end the attribute names no page",
     Header("StartFragment:0000000094\r\nEndFragment:0000000102\r\nSourceURL:http://a/\"><script>"
            "\r\n") +
         "<b>x</b>",
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
    {"the memory block's zero bytes after the fragment are not kept",
     Header("StartFragment:0000000063\r\nEndFragment:0000000073\r\n") +
         std::string("<b>x</b>\0\0", 10),
     "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"></head>\r\n<body>\r\n<b>x</b>"
     "\r\n</body>\r\n</html>\r\n"},
};

// A refused copy gives no value at all; a kept one has exactly the expected document and an empty
// source address, even where the data named one. In the address cases the 31-byte SourceURL line
// puts the fragment at 63 + 31 = 94.
TEST(HtmlOfClip, HostileHeadersAreRefusedOrTakenAsTheFragmentAlone) {
  for (const THostileCase& c : kHostile) {
    const std::optional<THtmlClip> clip = HtmlOfClip(c.data);
    if (!c.document) {
      EXPECT_FALSE(clip) << c.what;
      continue;
    }
    ASSERT_TRUE(clip) << c.what;
    EXPECT_EQ(clip->document, c.document) << c.what;
    EXPECT_EQ(clip->sourceUrl, "") << c.what;
  }
}

// The copy ends with the 14 bytes of </body></html> after EndFragment. Any prefix that cuts into
// the fragment or the header is refused, while one that only shortens that after-context is still
// accepted. Every length from 0 up is tried, so sanitizers can catch a read past the view.
TEST(HtmlOfClip, EveryPrefixOfACopyIsReadWithinItsBytes) {
  const std::string whole =
      ClipOf({"", "<html><body>", "<p>段落</p>", "</body></html>", "https://example.org/"});
  for (std::size_t n = 0; n <= whole.size(); ++n) {
    const std::optional<THtmlClip> clip = HtmlOfClip(std::string_view(whole).substr(0, n));
    EXPECT_EQ(bool(clip), n >= whole.size() - std::string("</body></html>").size()) << n;
  }
}

TEST(ReadHtmlClipHeader, ReadsTheFieldsAndWhereTheHtmlBegins) {
  // Lines may end in LF, CR or CRLF. Numbers may have spaces around them and a plus sign.
  // SourceURL keeps everything after its first colon, and an unknown field is skipped. length is
  // the offset just past the header lines.
  const std::string data =
      "Version:1.0\nStartHTML:-1\r\nEndHTML:-1\rStartFragment:  0000000090 \r\n"
      "EndFragment:+95\r\nSourceURL:https://a.example/b:c\r\nOther:x\r\n<p>hello</p>";
  const THtmlClipHeader h = ReadHtmlClipHeader(data);
  EXPECT_EQ(h.startHtml, -1);
  EXPECT_EQ(h.endHtml, -1);
  EXPECT_EQ(h.startFragment, 90);
  EXPECT_EQ(h.endFragment, 95);
  EXPECT_EQ(h.sourceUrl, "https://a.example/b:c");
  EXPECT_EQ(data.substr(h.length), "<p>hello</p>");
}

// RTF is taken only when {\rtf starts at byte 0. Trailing zero bytes are cut, and a document
// missing its closing brace is kept as it is.
TEST(RtfOfClip, TheBytesAsCopiedUpToTheMemoryBlocksEnd) {
  const struct {
    const char* what;
    std::string data;
    std::optional<std::string> saved;
  } cases[] = {
      {"a whole document", "{\\rtf1\\ansi{\\b bold}\\par}", "{\\rtf1\\ansi{\\b bold}\\par}"},
      {"the block's zero bytes after it", std::string("{\\rtf1 x}\0\0\0", 12), "{\\rtf1 x}"},
      {"without its end, saved as it is", "{\\rtf1\\ansi{\\b bol", "{\\rtf1\\ansi{\\b bol"},
      {"not RTF", "plain words", std::nullopt},
      {"RTF further on is not RTF", " {\\rtf1 x}", std::nullopt},
      {"empty", "", std::nullopt},
      {"a zero byte first", std::string("\0{\\rtf1}", 8), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(RtfOfClip(c.data), c.saved) << c.what;
}

}  // namespace

namespace {

// Closing a paragraph or a table row ends a line with CRLF, and br breaks one. Head, style and
// script content is dropped. Named and numeric references are decoded, with nbsp becoming the
// bytes C2 A0, while an unknown name and &#0; stay as written. Runs of whitespace fold to one
// space. Comments vanish, an unclosed one to the end, and a cut-off tag is dropped.
TEST(TextOfHtml, TheTextAPersonReads) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<p>one</p><p>two &amp; <b>three</b></p>", "one\r\ntwo & three\r\n"},
      {"<head><title>T</title><style>p{}</style></head><body>a<br>b</body>", "a\r\nb"},
      {"<script>var x = '<p>';</script>shown", "shown"},
      {"x &lt;y&gt; &#x1F600; &#26085; &nbsp;&unknown; &#0;", "x <y> 😀 日 \xC2\xA0&unknown; &#0;"},
      {"line\r\n   breaks\tfold", "line breaks fold"},
      {"<!-- <p>hidden</p> -->seen<!-- unclosed", "seen"},
      {"<table><tr><td>1</td><td>2</td></tr><tr><td>3</td></tr></table>", "12\r\n3\r\n"},
      {"cut <b", "cut "},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOfHtml(c.html), c.text) << c.html;
}

// Font and colour tables and \* groups, nested ones too, are hidden. \par and \line become CRLF
// and \tab a tab. Escaped braces and backslashes are kept as text, while extra closing braces and
// a cut-off \' escape lose nothing else.
TEST(TextOfRtf, TheTextWithoutControlWordsOrHiddenGroups) {
  // Each byte from 0x80 up is shown as its number in brackets, so the cases see exactly which \'
  // bytes reached this code-page callback, e.g. \'e9 as [233].
  const auto latin1 = [](const std::string& bytes) {
    std::string out;
    for (unsigned char b : bytes)
      out += b < 0x80 ? std::string(1, char(b)) : "[" + std::to_string(b) + "]";
    return out;
  };
  const struct {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0 Hello "
       "{\\b bold}\\par World}",
       "Hello bold\r\nWorld"},
      {"{\\rtf1 a\\tab b\\line c}", "a\tb\r\nc"},
      {"{\\rtf1 caf\\'e9 \\u26085?\\u-3913?}", "caf[233] 日\xEF\x82\xB7"},
      {"{\\rtf1{\\*\\generator Word;}{\\*\\unknown {nested} x}text}", "text"},
      {"{\\rtf1 \\{braces\\} and \\\\ back}", "{braces} and \\ back"},
      {"{\\rtf1 unended {\\b group", "unended group"},
      {"{\\rtf1 cut at \\'4", "cut at "},
      {"}}}{\\rtf1 more closing than opening}", "more closing than opening"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOfRtf(c.rtf, latin1), c.text) << c.rtf;
}

TEST(HtmlClipOfDocument, ReadsBackAsTheDocumentWithItsBodyAsTheFragment) {
  const std::string document =
      "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body class=x><p>段落</p>"
      "</body></html>";
  // The fragment is what lies between the end of the body tag and </body>, and StartHTML points at
  // the document's first byte.
  const std::string data = HtmlClipOfDocument(document);
  const THtmlClipHeader h = ReadHtmlClipHeader(data);
  EXPECT_EQ(data.substr(static_cast<std::size_t>(h.startHtml)), document);
  EXPECT_EQ(data.substr(static_cast<std::size_t>(h.startFragment),
                        static_cast<std::size_t>(h.endFragment - h.startFragment)),
            "<p>段落</p>");
  const std::optional<THtmlClip> back = HtmlOfClip(data);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->document, document);  // its own charset first already: nothing added twice
  // A document without a body is the fragment whole.
  const std::string bare = HtmlClipOfDocument("<b>x</b>");
  const THtmlClipHeader b = ReadHtmlClipHeader(bare);
  EXPECT_EQ(b.startFragment, b.startHtml);
  EXPECT_EQ(b.endFragment, static_cast<long long>(bare.size()));
}

// Only .html and .rtf count, in any letter case; .htm, a bare name with no dot and other
// extensions give None.
TEST(RichFormOfName, ByTheExtensionInAnyCase) {
  EXPECT_EQ(RichFormOfName("a.html"), TRichForm::Html);
  EXPECT_EQ(RichFormOfName("A.HTML"), TRichForm::Html);
  EXPECT_EQ(RichFormOfName("b.Rtf"), TRichForm::Rtf);
  EXPECT_EQ(RichFormOfName("c.htm"), TRichForm::None);
  EXPECT_EQ(RichFormOfName("html"), TRichForm::None);
  EXPECT_EQ(RichFormOfName("d.txt"), TRichForm::None);
}

}  // namespace
