#pragma once
// The system's clipboard as the platform offers it: one call each for what the program does
// with it. The program's clipboard object (clipbrd.h) adds the counted opening, the retries
// and the error texts on top, once for every platform.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBitmap;

// Clipboard formats the program asks about.
enum class TClipFormat {
  Text,         // CF_TEXT: 8-bit text in the system's code page
  Bitmap,       // CF_BITMAP
  Palette,      // CF_PALETTE
  UnicodeText,  // CF_UNICODETEXT: UTF-16 text
  Png,          // the registered format "PNG": a PNG file's bytes
  ImagePng,     // the registered format "image/png", which some toolkits use for the same
  Html,         // the registered format "HTML Format": a header of offsets, then UTF-8 HTML
  Rtf,          // the registered format "Rich Text Format": an RTF document's bytes
  DibV5,        // CF_DIBV5: a packed DIB with a V5 header
  Dib,          // CF_DIB: a packed DIB
  // Marks of a private copy (a password manager's), which clipboard monitors leave alone.
  ExcludeFromMonitor,  // "ExcludeClipboardContentFromMonitorProcessing"
  ViewerIgnore,        // "Clipboard Viewer Ignore"
  HistoryAllowed,      // "CanIncludeInClipboardHistory": a 32-bit number, 0 for a private copy
};

class TClipboardService {
 public:
  virtual ~TClipboardService() = default;

  // Whether the clipboard offers the format, in any form the system converts to it. Needs no
  // open clipboard.
  virtual bool HasFormat(TClipFormat format) = 0;
  // Of two formats the clipboard offers, the one it lists first: the one the copying program
  // gave, when the other is the system's conversion of it. Needs the clipboard open.
  virtual TClipFormat OfferedFirst(TClipFormat a, TClipFormat b) = 0;
  // The system's count of clipboard changes: it grows by one with every change.
  virtual std::uint32_t SequenceNumber() = 0;

  // One attempt to open the clipboard for this program; false while another program holds it.
  virtual bool Open() = 0;
  // Closes it; a change made while it was open is then told to the clipboard viewers.
  virtual void Close() = 0;

  // The calls below need the clipboard open.
  virtual void Empty() = 0;
  // The CF_TEXT bytes up to their terminating zero byte, at most `maxBytes` of them; false
  // when no text is offered.
  virtual bool GetText(std::size_t maxBytes, std::string& text) = 0;
  // The CF_BITMAP picture as the system offers it (its own depth, masks and colour table) with
  // the CF_PALETTE colours, if any, in the bitmap's Palette; false when no bitmap is offered.
  // A picture past the picture limit raises EOutOfMemory.
  virtual bool GetBitmap(TBitmap& bitmap) = 0;
  // The bytes of a format held in a memory block (every format but Bitmap and Palette), at
  // most `maxBytes` of them; false when the format is not offered or cannot be delivered.
  virtual bool GetData(TClipFormat format, std::size_t maxBytes,
                       std::vector<std::uint8_t>& bytes) = 0;
  // Puts the bytes as a memory-block format.
  virtual void SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) = 0;
  // Puts the bitmap as CF_BITMAP, and its Palette, if it has one, as CF_PALETTE.
  virtual void SetBitmap(const TBitmap& bitmap) = 0;
  // Puts 8-bit text (in the system's character set) as CF_TEXT.
  virtual void SetText(const std::string& text) = 0;
};
