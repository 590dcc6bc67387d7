#include "platform/headless/headless_clipboard.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

bool THeadlessClipboard::HasFormat(TClipFormat format) {
  switch (format) {
    case TClipFormat::Text:
      return text.has_value();
    case TClipFormat::Bitmap:
      return picture.has_value();
    case TClipFormat::Palette:
      return picture && !picture->Palette.empty();
    default:
      return data.count(format) > 0;
  }
}

bool THeadlessClipboard::Open() {
  if (open_) throw std::logic_error("clipboard opened twice");
  if (auto other = std::exchange(beforeOpen, nullptr)) other();
  if (heldByOther > 0) {
    --heldByOther;
    ++failedOpens;
    return false;
  }
  open_ = true;
  changed_ = false;
  ++opens;
  return true;
}

void THeadlessClipboard::Close() {
  MustBeOpen();
  open_ = false;
  if (changed_) {
    ++sequence;
    windows_.DrawClipboard();
  }
  if (auto other = std::exchange(afterClose, nullptr)) other();
}

void THeadlessClipboard::MustBeOpen() const {
  if (!open_) throw std::logic_error("clipboard used while closed");
}

void THeadlessClipboard::Empty() {
  MustBeOpen();
  picture.reset();
  text.reset();
  data.clear();
  changed_ = true;
  ++empties;
}

bool THeadlessClipboard::GetText(std::size_t maxBytes, std::string& out) {
  MustBeOpen();
  if (auto read = std::exchange(onRead, nullptr)) ReadInterrupted(read);
  if (!text || textUndeliverable) return false;
  if (textLate > 0) {
    --textLate;
    return false;
  }
  out = text->substr(0, std::min({maxBytes, text->find('\0'), text->size()}));
  return true;
}

bool THeadlessClipboard::GetBitmap(TBitmap& out) {
  MustBeOpen();
  if (auto read = std::exchange(onRead, nullptr)) ReadInterrupted(read);
  if (!picture || pictureUnreadable) return false;
  out = *picture;  // a bitmap in memory is within the picture limit already
  return true;
}

void THeadlessClipboard::SetBitmap(const TBitmap& bitmap) {
  MustBeOpen();
  picture = bitmap;
  changed_ = true;
}

void THeadlessClipboard::SetText(const std::string& words) {
  MustBeOpen();
  text = words;
  changed_ = true;
}

bool THeadlessClipboard::GetData(TClipFormat format, std::size_t maxBytes,
                                 std::vector<std::uint8_t>& out) {
  MustBeOpen();
  if (auto read = std::exchange(onRead, nullptr)) ReadInterrupted(read);
  const auto found = data.find(format);
  if (found == data.end() || (textUndeliverable && format == TClipFormat::UnicodeText))
    return false;
  if (format == TClipFormat::UnicodeText && textLate > 0) {
    --textLate;
    return false;
  }
  out.assign(found->second.begin(),
             found->second.begin() + static_cast<std::ptrdiff_t>(std::min(maxBytes, found->second.size())));
  return true;
}

void THeadlessClipboard::SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) {
  MustBeOpen();
  data[format] = bytes;
  changed_ = true;
}

// The program has the clipboard open while it reads; the other side changes it in between, as
// the system lets a clipboard owner render and re-announce its data.
void THeadlessClipboard::ReadInterrupted(const std::function<void()>& change) {
  open_ = false;
  change();
  open_ = true;
}

void THeadlessClipboard::OtherProgramCopies(std::optional<TBitmap> newPicture,
                                            std::optional<std::string> words) {
  OtherProgramCopies(std::move(newPicture), std::move(words), {});
}

void THeadlessClipboard::OtherProgramCopies(std::optional<TBitmap> newPicture,
                                            std::optional<std::string> words,
                                            std::map<TClipFormat, std::vector<std::uint8_t>> blocks) {
  if (open_) throw std::logic_error("the program holds the clipboard");
  picture = std::move(newPicture);
  text = std::move(words);
  data = std::move(blocks);
  ++sequence;
  windows_.DrawClipboard();
}
