#pragma once
// What the clipboard holds, read as the save needs it: its kind, whether its owner marked it
// private, the picture in the best form offered, and the text with every character. Clipboard
// data comes from any program and is read with the checks and limits of a file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clipsave.h"
#include "app/richclip.h"
#include "imaging/exception.h"
#include "ui/clipservice.h"

class TBitmap;
class TClipboard;
class TPlatform;

// A picture when any picture format is offered ("PNG", "image/png", CF_DIBV5, CF_DIB,
// CF_BITMAP), else a text when a text is (CF_UNICODETEXT or CF_TEXT) or, with `richText`, a rich
// form alone ("HTML Format", "Rich Text Format"; as a bridge from another system may offer
// it), else empty.
TClipKind KindOfClipboard(TClipboard& clipboard, bool richText = false);

// Whether the copy's owner asked clipboard monitors to leave it alone, as password managers do:
// "ExcludeClipboardContentFromMonitorProcessing" or "Clipboard Viewer Ignore" offered, or
// "CanIncludeInClipboardHistory" holding the number 0.
bool IsPrivateCopy(TClipboard& clipboard);

// The picture, best form first: "PNG" (or "image/png") decoded by the program's codec; then a
// CF_DIBV5 or CF_DIB with transparency; then the bitmap as the system offers it. A form that
// cannot be read gives way to the next; when none is left, the first failure is raised.
std::shared_ptr<const TBitmap> ReadClipboardPicture(TClipboard& clipboard);

// A picture as the clipboard holds it, taken at once without decoding it: the bytes of one
// memory-block form ("PNG", "image/png", CF_DIBV5, CF_DIB), or the bitmap as the system offers
// it. The saving thread decodes it.
struct TTakenPicture {
  TClipFormat form = TClipFormat::Bitmap;
  std::vector<std::uint8_t> bytes;        // a memory-block form
  std::shared_ptr<const TBitmap> bitmap;  // the bitmap form
  std::size_t Size() const;               // bytes held
};
// The form ReadClipboardPicture would read first, taken as it is. A form that cannot be decoded
// fails when it is decoded, without giving way to the next form: that one is no longer there.
TTakenPicture TakeClipboardPicture(TClipboard& clipboard);
// The picture of a taken form, decoded with the checks and limits of a file; the bytes are let
// go as soon as they are read. Raises the codec's errors.
std::shared_ptr<const TBitmap> DecodeTakenPicture(TTakenPicture&& taken);
// What is taken, as one number: one copy announced twice gives the same one.
std::size_t SignatureOfTaken(const TTakenPicture& taken);

// A text longer than the program's limit.
class ETextTooLarge : public Exception {
  using Exception::Exception;
};
extern const char* const STextTooLarge;

// The text as the clipboard offers it: UTF-8 from CF_UNICODETEXT, or the 8-bit CF_TEXT bytes.
struct TClipText {
  bool unicode = false;
  std::string text;
  // The clipboard's count of changes taken while it was open with this text read: the count of
  // this copy, not of one made after the clipboard was closed.
  std::uint32_t sequence = 0;
};
// The text up to its first zero; none when the text went before it could be read (its owner
// replaced it). Raises ETextTooLarge past the limit, reading no more of it than that.
std::optional<TClipText> ReadClipboardText(TClipboard& clipboard);

// A text's rich form as a file's bytes: an "HTML Format" copy's document, else a "Rich Text
// Format" copy's RTF; none when neither is offered, is larger than the text limit, or cannot be
// taken whole (the plain text is saved then).
struct TRichCopy {
  TRichForm form = TRichForm::None;
  std::string bytes;
  std::uint32_t sequence = 0;  // the clipboard's count of changes while it was read
};
std::optional<TRichCopy> ReadRichText(TClipboard& clipboard);
// The bytes of the text file, without the final line end: with `utf8Always` UTF-8; else the
// code page's bytes when it holds every character (the files earlier versions wrote), else
// UTF-8 behind a byte-order mark. Nothing is ever replaced.
std::string TextFileBytes(const TClipText& clip, bool utf8Always, TPlatform& platform);

// A text file's bytes as text: UTF-8 behind a byte-order mark, well-formed UTF-8, else the code
// page's bytes.
std::string TextOfFile(const std::string& bytes, TPlatform& platform);
