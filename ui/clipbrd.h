#pragma once
// The program's clipboard object: the one way to the system's clipboard. Opening is counted
// (a nested open does not reopen, only the outermost close closes) and retried for a moment
// while another program holds the clipboard; every operation opens and closes it, also when it
// fails, and failures are the class library's exceptions with its texts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/exception.h"
#include "ui/clipservice.h"

class TGraphic;

// The clipboard cannot be opened.
class EClipboardException : public Exception {
  using Exception::Exception;
};

extern const char* const SCannotOpenClipboard;  // "クリップボードを開くことができません"
extern const char* const SUnknownClipboardFormat;  // "未対応のクリップボード データです"

// Every form of one copy, made before the clipboard is touched: Put empties the clipboard and
// puts them all in one opening, so a copy that cannot be made leaves the clipboard as it was.
struct TClipContent {
  std::optional<std::string> text;                                        // CF_TEXT, offered first
  std::vector<std::pair<TClipFormat, std::vector<std::uint8_t>>> blocks;  // in this order
  std::shared_ptr<const TBitmap> bitmap;  // CF_BITMAP (and CF_PALETTE when it has one), last
};

class TClipboard {
 public:
  explicit TClipboard(TClipboardService& service) : service_(service) {}
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  bool HasFormat(TClipFormat format) const { return service_.HasFormat(format); }
  TClipFormat OfferedFirst(TClipFormat a, TClipFormat b) const {
    return service_.OfferedFirst(a, b);
  }
  std::uint32_t SequenceNumber() const { return service_.SequenceNumber(); }

  // The first Open opens the system's clipboard, trying for about half a second while another
  // program holds it, then raising EClipboardException; each Open needs its Close.
  void Open();
  void Close();
  bool IsOpen() const { return openCount_ > 0; }

  void Clear();
  // Empties the clipboard when it still holds the copy of this count, looked at once it is
  // open, so that a copy made in between is never emptied. Whether it was emptied.
  bool ClearIfUnchanged(std::uint32_t sequence);
  // The text, at most bufferSize - 1 bytes of it (a buffer of bufferSize bytes with its zero
  // byte); empty when no text is offered.
  std::string GetTextBuf(std::size_t bufferSize);
  // The same, telling whether a text could be read at all: a text on offer that its owner
  // cannot deliver any more (it was replaced meanwhile) reads as none.
  bool GetTextBuf(std::size_t bufferSize, std::string& text);
  // The bytes of a memory-block format, at most `maxBytes` of them; none when the format is not
  // offered or cannot be delivered any more.
  std::optional<std::vector<std::uint8_t>> GetData(TClipFormat format, std::size_t maxBytes);
  // The picture as the system offers it, with its palette; raises EInvalidGraphic with
  // SUnknownClipboardFormat when there is none.
  TBitmap GetBitmap();
  // Empties the clipboard (once per open) and puts the picture there as the bitmap its class
  // hands over (ClipboardBitmap), with its palette.
  void Assign(const TGraphic& picture);
  // Empties the clipboard (once per open) and puts the 8-bit text there.
  void SetTextBuf(const std::string& text);
  // Empties the clipboard (once per open) and puts the bytes there in a memory-block format.
  void SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes);
  // Opens, empties and fills the clipboard with every form of the content: one change.
  void Put(const TClipContent& content);

  // How long Open keeps trying, in attempts and the pause between them.
  int OpenAttempts = 25;
  int OpenPauseMs = 20;

 private:
  void EmptyOncePerOpen();
  TClipboardService& service_;
  int openCount_ = 0;
  bool emptied_ = false;
};

// Open for as long as the object lives.
class TClipboardOpen {
 public:
  explicit TClipboardOpen(TClipboard& clipboard) : clipboard_(clipboard) { clipboard_.Open(); }
  ~TClipboardOpen() { clipboard_.Close(); }
  TClipboardOpen(const TClipboardOpen&) = delete;
  TClipboardOpen& operator=(const TClipboardOpen&) = delete;

 private:
  TClipboard& clipboard_;
};

// The clipboard of the application's platform.
TClipboard& Clipboard();
