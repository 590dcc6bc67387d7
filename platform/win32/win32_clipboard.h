#pragma once
// The system's clipboard: CF_TEXT, CF_BITMAP with CF_PALETTE, and the memory-block formats
// (CF_UNICODETEXT, CF_DIB, CF_DIBV5, the registered "PNG" and the markers of private copies),
// opened with a hidden window of the program's own as owner.
#include "ui/clipservice.h"

class TWin32Clipboard : public TClipboardService {
 public:
  bool HasFormat(TClipFormat format) override;
  TClipFormat OfferedFirst(TClipFormat a, TClipFormat b) override;
  std::uint32_t SequenceNumber() override;
  bool Open() override;
  void Close() override;
  void Empty() override;
  bool GetText(std::size_t maxBytes, std::string& text) override;
  // Reads the picture as the device-independent bitmap the system offers for it (CF_DIB, which
  // it makes from a CF_BITMAP), so its depth, masks and colour table are kept.
  bool GetBitmap(TBitmap& bitmap) override;
  // Puts a bitmap compatible with the display, made from the picture's pixels.
  void SetBitmap(const TBitmap& bitmap) override;
  void SetText(const std::string& text) override;
  bool GetData(TClipFormat format, std::size_t maxBytes, std::vector<std::uint8_t>& bytes) override;
  void SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) override;
};
