#pragma once
// The clipboard of the tests: a picture and a text in memory, a sequence number, another
// program that may hold it for a while or copy into it, and the viewers told of every change
// when the clipboard is closed, as the system does. A call that needs the clipboard open while
// it is not raises logic_error, so a test catches a forgotten open.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "platform/headless/headless_windows.h"
#include "ui/clipservice.h"

class THeadlessClipboard : public TClipboardService {
 public:
  explicit THeadlessClipboard(THeadlessWindowSystem& windows) : windows_(windows) {}

  bool HasFormat(TClipFormat format) override;
  // Nothing is converted here: the first of the two that is there.
  TClipFormat OfferedFirst(TClipFormat a, TClipFormat b) override {
    return HasFormat(a) ? a : b;
  }
  std::uint32_t SequenceNumber() override { return sequence; }
  bool Open() override;
  void Close() override;
  void Empty() override;
  bool GetText(std::size_t maxBytes, std::string& text) override;
  bool GetBitmap(TBitmap& bitmap) override;
  void SetBitmap(const TBitmap& bitmap) override;
  void SetText(const std::string& text) override;
  bool GetData(TClipFormat format, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) override;
  void SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) override;

  // Another program puts a picture and/or a text there (replacing everything) and closes.
  void OtherProgramCopies(std::optional<TBitmap> picture, std::optional<std::string> words);
  // The same with memory-block formats besides ("PNG", CF_DIBV5, CF_UNICODETEXT, markers).
  void OtherProgramCopies(std::optional<TBitmap> picture, std::optional<std::string> words,
                          std::map<TClipFormat, std::vector<std::uint8_t>> blocks);
  bool IsOpen() const { return open_; }

  std::optional<TBitmap> picture;
  std::optional<std::string> text;  // the CF_TEXT bytes, which may hold a zero byte
  std::map<TClipFormat, std::vector<std::uint8_t>> data;  // the memory-block formats
  std::uint32_t sequence = 1;
  // Runs when the program reads the clipboard, before the read: another program, or a bridge to
  // another clipboard, may change it right then (the change reaches the viewers at once).
  std::function<void()> onRead;
  // Run once, when the program next asks to open the clipboard (before it is open) or has just
  // closed it: another program copies right in that gap.
  std::function<void()> beforeOpen;
  std::function<void()> afterClose;
  int heldByOther = 0;             // this many more attempts to open fail
  bool textUndeliverable = false;  // text is offered but its owner can no longer render it
  int textLate = 0;  // the next asks for text that fail, as a bridge's owner answering late
  bool pictureUnreadable = false;  // a picture is offered that cannot be read (too large)
  int opens = 0, failedOpens = 0, empties = 0;

 private:
  void MustBeOpen() const;
  void ReadInterrupted(const std::function<void()>& change);
  THeadlessWindowSystem& windows_;
  bool open_ = false;
  bool changed_ = false;
};
