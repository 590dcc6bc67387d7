#include "ui/clipbrd.h"

#include <chrono>
#include <thread>

#include "imaging/graphic.h"
#include "ui/application.h"

const char* const SCannotOpenClipboard = "クリップボードを開くことができません";
const char* const SUnknownClipboardFormat = "未対応のクリップボード データです";

void TClipboard::Open() {
  if (openCount_ > 0) {
    ++openCount_;
    return;
  }
  for (int attempt = 0;; ++attempt) {
    if (service_.Open()) break;
    if (attempt + 1 >= OpenAttempts) throw EClipboardException(SCannotOpenClipboard);
    std::this_thread::sleep_for(std::chrono::milliseconds(OpenPauseMs));
  }
  openCount_ = 1;
  emptied_ = false;
}

void TClipboard::Close() {
  if (openCount_ == 0) return;
  if (--openCount_ == 0) service_.Close();
}

void TClipboard::EmptyOncePerOpen() {
  if (emptied_) return;
  service_.Empty();
  emptied_ = true;
}

void TClipboard::Clear() {
  TClipboardOpen open(*this);
  service_.Empty();
  emptied_ = true;
}

bool TClipboard::ClearIfUnchanged(std::uint32_t sequence) {
  TClipboardOpen open(*this);
  if (service_.SequenceNumber() != sequence) return false;
  service_.Empty();
  emptied_ = true;
  return true;
}

std::string TClipboard::GetTextBuf(std::size_t bufferSize) {
  std::string text;
  GetTextBuf(bufferSize, text);
  return text;
}

bool TClipboard::GetTextBuf(std::size_t bufferSize, std::string& text) {
  text.clear();
  if (bufferSize == 0) return false;
  TClipboardOpen open(*this);
  if (service_.GetText(bufferSize - 1, text)) return true;
  text.clear();
  return false;
}

std::optional<std::vector<std::uint8_t>> TClipboard::GetData(TClipFormat format,
                                                             std::size_t maxBytes) {
  TClipboardOpen open(*this);
  std::vector<std::uint8_t> bytes;
  if (!service_.GetData(format, maxBytes, bytes)) return std::nullopt;
  return bytes;
}

TBitmap TClipboard::GetBitmap() {
  TClipboardOpen open(*this);
  TBitmap bitmap;
  if (!service_.GetBitmap(bitmap)) throw EInvalidGraphic(SUnknownClipboardFormat);
  return bitmap;
}

// The bitmap is made before the clipboard is opened and emptied: a picture that cannot be
// handed over leaves the clipboard as it was.
void TClipboard::Assign(const TGraphic& picture) {
  const TBitmap bitmap = picture.ClipboardBitmap();
  TClipboardOpen open(*this);
  EmptyOncePerOpen();
  service_.SetBitmap(bitmap);
}

void TClipboard::SetTextBuf(const std::string& text) {
  TClipboardOpen open(*this);
  EmptyOncePerOpen();
  service_.SetText(text);
}

void TClipboard::SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) {
  TClipboardOpen open(*this);
  EmptyOncePerOpen();
  service_.SetData(format, bytes);
}

void TClipboard::Put(const TClipContent& content) {
  TClipboardOpen open(*this);
  EmptyOncePerOpen();
  if (content.text) service_.SetText(*content.text);
  for (const auto& [format, bytes] : content.blocks) service_.SetData(format, bytes);
  if (content.bitmap) service_.SetBitmap(*content.bitmap);
}

TClipboard& Clipboard() { return Application().Clipboard(); }
