// The rich forms of a copied text on any bytes, as another program may put them on the
// clipboard: the "HTML Format" header's offsets are checked before a byte is read (the
// sanitizers watch), a document made of them is UTF-8 with its charset first, and an RTF kept is
// RTF up to the memory block's first zero byte.
#include <string>
#include <string_view>

#include "app/richclip.h"
#include "fuzz/fuzz_target.h"
#include "ui/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const THtmlClipHeader header = ReadHtmlClipHeader(bytes);
  FUZZ_CHECK(header.length <= size);
  if (const std::optional<THtmlClip> clip = HtmlOfClip(bytes)) {
    FUZZ_CHECK(IsValidUtf8(clip->document));
    FUZZ_CHECK(clip->document.find("<meta charset=\"utf-8\">") != std::string::npos);
    FUZZ_CHECK(clip->sourceUrl.empty() || clip->sourceUrl == header.sourceUrl);
  }
  if (const std::optional<std::string> rtf = RtfOfClip(bytes)) {
    FUZZ_CHECK(rtf->rfind("{\\rtf", 0) == 0);
    FUZZ_CHECK(rtf->find('\0') == std::string::npos);
    FUZZ_CHECK(bytes.substr(0, rtf->size()) == *rtf);
  }
  return 0;
}
