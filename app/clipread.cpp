/*
 * Reads the clipboard's picture, text and rich text for a save, each under a TClipboardOpen held
 * for the whole call. Pictures are tried form by form in kPictureFormats order, skipping the DIB
 * that ConvertedDib names. ReadClipboardPicture decodes each form at once and moves on when one
 * fails. TakeClipboardPicture copies one form's raw data, DecodeTakenPicture decodes it later, and
 * SignatureOfTaken hashes what was taken. Each text read asks the clipboard for at most one unit
 * past the limit, and TextFileBytes and TextOfFile convert between the clipboard's text and a
 * file's bytes.
 */
#include "app/clipread.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/limits.h"
#include "imaging/stream.h"
#include "png/pngobject.h"
#include "ui/clipbrd.h"
#include "ui/platform.h"
#include "ui/unicode.h"

const char* const STextTooLarge =
    "クリップボードのテキストが大きすぎるため保存できません（上限 64 MB）";

namespace {

// Best form first: PNG under both names, then the two DIBs, then the bitmap. TakeClipboardPicture
// and ReadClipboardPicture must share this order.
constexpr TClipFormat kPictureFormats[] = {TClipFormat::Png, TClipFormat::ImagePng,
                                           TClipFormat::DibV5, TClipFormat::Dib,
                                           TClipFormat::Bitmap};
// Three bytes as a C string. TextFileBytes puts them in front of UTF-8, and TextOfFile strips
// exactly three.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The rvalue vector is moved into the stream, so a picture-sized block is not copied again. The
// codec's errors propagate.
TBitmap DecodePng(std::vector<std::uint8_t>&& bytes) {
  TMemoryStream stream(std::move(bytes));
  TPNGObject png;
  png.LoadFromStream(stream);
  return png.AlphaBitmap();
}

// Whether a DIB's header allows alpha (32 bits per pixel), read before the pixels are: the
// ordinary pictures of 24 bits and fewer are not copied twice.
bool MayHaveAlpha(TClipboard& clipboard, TClipFormat format) {
  // Asks for only 16 bytes. The bit count is the 16-bit little-endian field at offset 14 of the
  // bitmap info header, so bytes 14 and 15 being 32 and 0 mean 32 bits per pixel. A missing or
  // shorter block answers false.
  const std::optional<std::vector<std::uint8_t>> header = clipboard.GetData(format, 16);
  return header && header->size() == 16 && (*header)[14] == 32 && (*header)[15] == 0;
}

// One form as it is, or none when it is not offered: by the same rules as ReadForm, without
// decoding it.
std::optional<TTakenPicture> TakeForm(TClipboard& clipboard, TClipFormat format) {
  if (!clipboard.HasFormat(format)) return std::nullopt;
  TTakenPicture taken;
  taken.form = format;
  if (format == TClipFormat::Bitmap) {
    taken.bitmap = std::make_shared<const TBitmap>(clipboard.GetBitmap());
    return taken;
  }
  const bool dib = format == TClipFormat::DibV5 || format == TClipFormat::Dib;
  // A DIB with no room for alpha is passed over when the bitmap form is also offered, so the loop
  // reads that bitmap later. Its pixels are never fetched here.
  if (dib && clipboard.HasFormat(TClipFormat::Bitmap) && !MayHaveAlpha(clipboard, format))
    return std::nullopt;
  // Fetches at most one byte past kMaxPictureBytes. That is enough to tell a block over the limit
  // without fetching the whole of a larger one.
  std::optional<std::vector<std::uint8_t>> bytes =
      clipboard.GetData(format, ImageLimits::kMaxPictureBytes + 1);
  // A failed fetch counts as the form not being offered, and the caller tries the next form.
  if (!bytes) return std::nullopt;
  taken.bytes = std::move(*bytes);
  return taken;
}

// One form of the picture, or none when it is not offered (or not with transparency, for the
// DIB formats: an opaque picture is read as the bitmap, as it always was).
std::shared_ptr<const TBitmap> ReadForm(TClipboard& clipboard, TClipFormat format) {
  std::optional<TTakenPicture> taken = TakeForm(clipboard, format);
  if (!taken) return nullptr;
  std::shared_ptr<const TBitmap> picture = DecodeTakenPicture(std::move(*taken));
  const bool dib = format == TClipFormat::DibV5 || format == TClipFormat::Dib;
  // MayHaveAlpha only checked the depth, and a 32-bit DIB may still decode with no alpha. Such a
  // DIB gives way to the bitmap form when that form is offered.
  if (dib && !picture->Alpha && clipboard.HasFormat(TClipFormat::Bitmap)) return nullptr;
  return picture;
}

// Of the two DIB forms, the one the system converted from the other: not read.
std::optional<TClipFormat> ConvertedDib(TClipboard& clipboard) {
  if (!clipboard.HasFormat(TClipFormat::DibV5) || !clipboard.HasFormat(TClipFormat::Dib))
    return std::nullopt;
  // OfferedFirst decides which form is the program's. When DibV5 came first, Dib is the conversion
  // that gets skipped; otherwise DibV5 is.
  return clipboard.OfferedFirst(TClipFormat::DibV5, TClipFormat::Dib) == TClipFormat::DibV5
             ? TClipFormat::Dib
             : TClipFormat::DibV5;
}

}  // namespace

std::size_t TTakenPicture::Size() const {
  // TakeForm fills only one of the two holdings, so this is the size of the form taken.
  return bytes.size() + (bitmap ? bitmap->Bits.size() : 0);
}

TTakenPicture TakeClipboardPicture(TClipboard& clipboard) {
  TClipboardOpen open(clipboard);
  const std::optional<TClipFormat> converted = ConvertedDib(clipboard);
  // The first form TakeForm accepts is returned undecoded. Unlike ReadClipboardPicture, a form
  // that will later fail to decode does not give way here.
  for (const TClipFormat format : kPictureFormats)
    if (format != converted)
      if (std::optional<TTakenPicture> taken = TakeForm(clipboard, format))
        return std::move(*taken);  // not a copy of a picture-sized block
  TTakenPicture none;
  none.bitmap = std::make_shared<const TBitmap>(clipboard.GetBitmap());  // raises: no picture
  return none;
}

std::shared_ptr<const TBitmap> DecodeTakenPicture(TTakenPicture&& taken) {
  // The bitmap form is already decoded and is moved out as it is.
  if (taken.form == TClipFormat::Bitmap) return std::move(taken.bitmap);
  // Moved to a local so `taken` no longer holds the block, which is freed when this returns.
  std::vector<std::uint8_t> bytes = std::move(taken.bytes);
  if (taken.form == TClipFormat::Png || taken.form == TClipFormat::ImagePng)
    return std::make_shared<const TBitmap>(DecodePng(std::move(bytes)));
  // Only the DIB forms are left, and ReadAlphaDib reads their raw block.
  return std::make_shared<const TBitmap>(ReadAlphaDib(bytes.data(), bytes.size()));
}

std::size_t SignatureOfTaken(const TTakenPicture& taken) {
  // A bitmap is hashed the way ContentSignature hashes a saved picture. Two offers of one copy at
  // different depths therefore agree.
  if (taken.bitmap) {
    TClipSnapshot clip;
    clip.kind = TClipKind::Picture;
    clip.picture = taken.bitmap;
    return ContentSignature(clip);
  }
  const std::string_view bytes(reinterpret_cast<const char*>(taken.bytes.data()),
                               taken.bytes.size());
  // The raw bytes are hashed with the form mixed in through a constant multiplier. The same bytes
  // under two forms give different numbers.
  return std::hash<std::string_view>{}(bytes) ^ static_cast<std::size_t>(taken.form) * 0x9E3779B9u;
}

TClipKind KindOfClipboard(TClipboard& clipboard, bool richText) {
  // Picture formats are checked first, so a copy offering both a picture and text counts as a
  // picture. Rich forms count only with `richText`, and only when there is no plain text.
  for (const TClipFormat format : kPictureFormats)
    if (clipboard.HasFormat(format)) return TClipKind::Picture;
  if (clipboard.HasFormat(TClipFormat::UnicodeText) || clipboard.HasFormat(TClipFormat::Text))
    return TClipKind::Text;
  if (richText && (clipboard.HasFormat(TClipFormat::Html) || clipboard.HasFormat(TClipFormat::Rtf)))
    return TClipKind::Text;
  return TClipKind::Empty;
}

bool IsPrivateCopy(TClipboard& clipboard) {
  // The mere presence of either marker is enough; its data is not read.
  if (clipboard.HasFormat(TClipFormat::ExcludeFromMonitor) ||
      clipboard.HasFormat(TClipFormat::ViewerIgnore))
    return true;
  if (!clipboard.HasFormat(TClipFormat::HistoryAllowed)) return false;
  const std::optional<std::vector<std::uint8_t>> flag =
      clipboard.GetData(TClipFormat::HistoryAllowed, 4);
  // Private only when the flag is exactly four zero bytes, a 32-bit zero. A missing, short or
  // nonzero value leaves the copy public.
  return flag && flag->size() == 4 &&
         std::all_of(flag->begin(), flag->end(), [](auto b) { return b == 0; });
}

std::shared_ptr<const TBitmap> ReadClipboardPicture(TClipboard& clipboard) {
  TClipboardOpen open(clipboard);
  // Of the two DIB forms only the one the program gave is read: the other is the system's
  // conversion of it, a second picture-sized block to fetch and to hold for nothing.
  const std::optional<TClipFormat> converted = ConvertedDib(clipboard);
  // Only the first failure is kept, and it is rethrown after every form has been tried. A later
  // form that reads well still wins.
  std::exception_ptr firstFailure;
  for (const TClipFormat format : kPictureFormats) {
    if (format == converted) continue;
    try {
      // A null result means the form is absent or was passed over, and the loop goes on.
      if (std::shared_ptr<const TBitmap> picture = ReadForm(clipboard, format)) return picture;
    } catch (const std::exception&) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }
  if (firstFailure) std::rethrow_exception(firstFailure);
  return std::make_shared<const TBitmap>(clipboard.GetBitmap());  // raises: no picture
}

std::optional<TClipText> ReadClipboardText(TClipboard& clipboard) {
  constexpr std::size_t kLimit = TextLimits::kMaxTextBytes;
  TClipboardOpen open(clipboard);
  TClipText clip;
  if (clipboard.HasFormat(TClipFormat::UnicodeText)) {
    // Each UTF-16 unit is at least one byte of UTF-8: more units than the limit are too many.
    const std::optional<std::vector<std::uint8_t>> bytes =
        clipboard.GetData(TClipFormat::UnicodeText, 2 * (kLimit + 1));
    if (!bytes) return std::nullopt;
    // An odd trailing byte is dropped, since units are whole pairs.
    std::u16string units(bytes->size() / 2, u'\0');
    std::copy_n(bytes->data(), 2 * units.size(), reinterpret_cast<std::uint8_t*>(units.data()));
    // Cut at the first zero unit. When there is none, find gives npos and min keeps the full size.
    units.resize(std::min(units.size(), units.find(u'\0')));
    // Checked before converting, so a block filled to the fetched maximum of kLimit+1 units is
    // refused unconverted.
    if (units.size() > kLimit) throw ETextTooLarge(STextTooLarge);
    clip.unicode = true;
    clip.text = Utf8FromUtf16(units);
  } else if (!clipboard.GetTextBuf(kLimit + 2, clip.text)) {
    return std::nullopt;
  }
  // Also catches UTF-8 that grew past the limit from fewer units. For example, kLimit/2 units of
  // three-byte characters give 1.5×kLimit bytes.
  if (clip.text.size() > kLimit) throw ETextTooLarge(STextTooLarge);
  clip.sequence = clipboard.SequenceNumber();
  return clip;
}

std::optional<TRichCopy> ReadRichText(TClipboard& clipboard) {
  constexpr std::size_t kLimit = TextLimits::kMaxTextBytes;
  TClipboardOpen open(clipboard);
  TRichCopy rich;
  // HTML is tried before RTF. A form that is absent, too large or not parsed is passed over for
  // the next.
  for (const TClipFormat format : {TClipFormat::Html, TClipFormat::Rtf}) {
    if (!clipboard.HasFormat(format)) continue;
    // One byte past the limit is fetched, so a block over it shows as larger than kLimit and is
    // skipped.
    const std::optional<std::vector<std::uint8_t>> bytes = clipboard.GetData(format, kLimit + 1);
    if (!bytes || bytes->size() > kLimit) continue;
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (format == TClipFormat::Html) {
      if (std::optional<THtmlClip> html = HtmlOfClip(data)) {
        rich.form = TRichForm::Html;
        rich.bytes = std::move(html->document);
      }
    } else if (std::optional<std::string> rtf = RtfOfClip(data)) {
      rich.form = TRichForm::Rtf;
      rich.bytes = std::move(*rtf);
    }
    if (rich.form == TRichForm::None) continue;
    rich.sequence = clipboard.SequenceNumber();
    return rich;
  }
  return std::nullopt;
}

std::string TextFileBytes(const TClipText& clip, bool utf8Always, TPlatform& platform) {
  // Code-page text goes out raw, or converted to UTF-8 when UTF-8 is always wanted.
  if (!clip.unicode) return utf8Always ? platform.FromAnsi(clip.text) : clip.text;
  if (utf8Always) return clip.text;
  // The code page is used only when it holds every character, so nothing is ever replaced.
  if (std::optional<std::string> ansi = platform.ToAnsiExactly(clip.text)) return *ansi;
  // The mark lets TextOfFile tell this UTF-8 from code-page bytes when the file is read back.
  return kByteOrderMark + clip.text;
}

std::string TextOfFile(const std::string& bytes, TPlatform& platform) {
  if (bytes.starts_with(kByteOrderMark)) return bytes.substr(3);
  // Well-formed UTF-8 without a mark is taken as UTF-8; only malformed bytes fall to the code
  // page.
  if (IsValidUtf8(bytes)) return bytes;
  return platform.FromAnsi(bytes);
}
