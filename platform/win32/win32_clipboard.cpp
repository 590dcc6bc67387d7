#include "platform/win32/win32_clipboard.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/clipdib.h"
#include "imaging/dib.h"
#include "imaging/exception.h"
#include "imaging/limits.h"
#include "imaging/stream.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_peer.h"
#include "platform/win32/win32_windows.h"

namespace {

// The owner of the clipboard while the program has it open: a hidden window of its own.
HWND OwnerWindow() {
  static HWND owner = CreateWindowExW(WS_EX_TOOLWINDOW, OwnWindowClass(), L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  return owner;
}

// A locked global memory block, unlocked at the end.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HANDLE h) : h_(h), p_(h ? GlobalLock(h) : nullptr) {}
  ~GlobalLockScope() {
    if (p_) GlobalUnlock(h_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;
  const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(p_); }
  std::size_t Size() const { return p_ ? GlobalSize(h_) : 0; }

 private:
  HANDLE h_;
  void* p_;
};

// Global memory handed to SetClipboardData: freed here unless the system took it.
class GlobalBlock {
 public:
  explicit GlobalBlock(std::size_t size) : h_(GlobalAlloc(GMEM_MOVEABLE, size)) {
    if (!h_) throw EOutOfMemory(SOutOfMemory);
  }
  ~GlobalBlock() {
    if (h_) GlobalFree(h_);
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  HGLOBAL Get() const { return h_; }
  void HandOver(UINT format) {
    if (SetClipboardData(format, h_)) h_ = nullptr;
  }

 private:
  HGLOBAL h_;
};

std::vector<TRGBQuad> PaletteEntries(HPALETTE palette) {
  std::vector<TRGBQuad> colours;
  if (!palette) return colours;
  const UINT n = std::min<UINT>(GetPaletteEntries(palette, 0, 0, nullptr), 256);
  std::vector<PALETTEENTRY> entries(n);
  GetPaletteEntries(palette, 0, n, entries.data());
  for (const PALETTEENTRY& e : entries) colours.push_back({e.peBlue, e.peGreen, e.peRed, 0});
  return colours;
}

// The header and colour table of `bitmap` as the system takes them.
std::vector<std::uint8_t> InfoOf(const TBitmap& bitmap) {
  const bool masked = bitmap.Masks[0] | bitmap.Masks[1] | bitmap.Masks[2];
  std::vector<std::uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4 + 12);
  auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  h->biSize = sizeof(BITMAPINFOHEADER);
  h->biWidth = bitmap.GetWidth();
  h->biHeight = bitmap.StoredHeight();
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bitmap.BitsPerPixel());
  h->biCompression = masked ? BI_BITFIELDS : BI_RGB;
  std::uint8_t* after = info.data() + sizeof(BITMAPINFOHEADER);
  if (masked) {
    std::memcpy(after, bitmap.Masks, 12);
  } else if (!bitmap.Colors.empty()) {
    h->biClrUsed = static_cast<DWORD>(std::min<std::size_t>(bitmap.Colors.size(), 256));
    std::memcpy(after, bitmap.Colors.data(), h->biClrUsed * 4);
  }
  return info;
}

// The system's number of a format.
UINT FormatId(TClipFormat format) {
  switch (format) {
    case TClipFormat::Text:
      return CF_TEXT;
    case TClipFormat::Bitmap:
      return CF_BITMAP;
    case TClipFormat::Palette:
      return CF_PALETTE;
    case TClipFormat::UnicodeText:
      return CF_UNICODETEXT;
    case TClipFormat::Png: {
      static const UINT id = RegisterClipboardFormatW(L"PNG");
      return id;
    }
    case TClipFormat::ImagePng: {
      static const UINT id = RegisterClipboardFormatW(L"image/png");
      return id;
    }
    case TClipFormat::Html: {
      static const UINT id = RegisterClipboardFormatW(L"HTML Format");
      return id;
    }
    case TClipFormat::Rtf: {
      static const UINT id = RegisterClipboardFormatW(L"Rich Text Format");
      return id;
    }
    case TClipFormat::DibV5:
      return CF_DIBV5;
    case TClipFormat::Dib:
      return CF_DIB;
    case TClipFormat::ExcludeFromMonitor: {
      static const UINT id = RegisterClipboardFormatW(L"ExcludeClipboardContentFromMonitorProcessing");
      return id;
    }
    case TClipFormat::ViewerIgnore: {
      static const UINT id = RegisterClipboardFormatW(L"Clipboard Viewer Ignore");
      return id;
    }
    case TClipFormat::HistoryAllowed: {
      static const UINT id = RegisterClipboardFormatW(L"CanIncludeInClipboardHistory");
      return id;
    }
  }
  return 0;
}

}  // namespace

bool TWin32Clipboard::HasFormat(TClipFormat format) {
  const UINT id = FormatId(format);
  return id && IsClipboardFormatAvailable(id);
}

// The system lists the formats it converts to after the ones it was given.
TClipFormat TWin32Clipboard::OfferedFirst(TClipFormat a, TClipFormat b) {
  const UINT first = FormatId(a), second = FormatId(b);
  for (UINT id = EnumClipboardFormats(0); id; id = EnumClipboardFormats(id)) {
    if (id == first) return a;
    if (id == second) return b;
  }
  return a;
}

std::uint32_t TWin32Clipboard::SequenceNumber() { return GetClipboardSequenceNumber(); }

bool TWin32Clipboard::Open() { return OpenClipboard(OwnerWindow()); }

void TWin32Clipboard::Close() { CloseClipboard(); }

void TWin32Clipboard::Empty() { EmptyClipboard(); }

bool TWin32Clipboard::GetText(std::size_t maxBytes, std::string& text) {
  GlobalLockScope data(GetClipboardData(CF_TEXT));
  if (!data.Bytes()) return false;
  const std::size_t limit = std::min(maxBytes, data.Size());
  const auto* end = static_cast<const std::uint8_t*>(std::memchr(data.Bytes(), 0, limit));
  text.assign(reinterpret_cast<const char*>(data.Bytes()),
              end ? static_cast<std::size_t>(end - data.Bytes()) : limit);
  return true;
}

bool TWin32Clipboard::GetBitmap(TBitmap& bitmap) {
  if (!IsClipboardFormatAvailable(CF_BITMAP)) return false;
  GlobalLockScope dib(GetClipboardData(CF_DIB));
  // Data too short for the header it announces is no picture, as no DIB at all.
  if (!dib.Bytes() || !IsPackedDib(dib.Bytes(), dib.Size())) return false;
  bitmap = ReadPackedDib(dib.Bytes(), dib.Size());
  if (IsClipboardFormatAvailable(CF_PALETTE))
    bitmap.Palette = PaletteEntries(static_cast<HPALETTE>(GetClipboardData(CF_PALETTE)));
  return true;
}

void TWin32Clipboard::SetBitmap(const TBitmap& bitmap) {
  const std::vector<std::uint8_t> info = InfoOf(bitmap);
  const auto* header = reinterpret_cast<const BITMAPINFO*>(info.data());
  HDC screen = GetDC(nullptr);
  HBITMAP ddb = CreateDIBitmap(screen, &header->bmiHeader, CBM_INIT, bitmap.Bits.data(), header,
                               DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!ddb) throw EOutOfResources("システム リソースが足りません");
  if (!SetClipboardData(CF_BITMAP, ddb)) DeleteObject(ddb);
  if (bitmap.Palette.empty()) return;
  std::vector<std::uint8_t> log(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* lp = reinterpret_cast<LOGPALETTE*>(log.data());
  lp->palVersion = 0x300;
  lp->palNumEntries = static_cast<WORD>(std::min<std::size_t>(bitmap.Palette.size(), 256));
  for (WORD i = 0; i < lp->palNumEntries; ++i) {
    const TRGBQuad& q = bitmap.Palette[i];
    lp->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
  }
  HPALETTE palette = CreatePalette(lp);
  if (palette && !SetClipboardData(CF_PALETTE, palette)) DeleteObject(palette);
}

bool TWin32Clipboard::GetData(TClipFormat format, std::size_t maxBytes,
                              std::vector<std::uint8_t>& bytes) {
  const UINT id = FormatId(format);
  if (!id || !IsClipboardFormatAvailable(id)) return false;
  GlobalLockScope data(GetClipboardData(id));
  if (!data.Bytes()) return false;
  bytes.assign(data.Bytes(), data.Bytes() + std::min(maxBytes, data.Size()));
  return true;
}

void TWin32Clipboard::SetData(TClipFormat format, const std::vector<std::uint8_t>& bytes) {
  const UINT id = FormatId(format);
  if (!id) return;
  GlobalBlock block(std::max<std::size_t>(bytes.size(), 1));
  {
    GlobalLockScope lock(block.Get());
    if (!bytes.empty()) std::memcpy(const_cast<std::uint8_t*>(lock.Bytes()), bytes.data(), bytes.size());
  }
  block.HandOver(id);
}

void TWin32Clipboard::SetText(const std::string& text) {
  GlobalBlock block(text.size() + 1);
  {
    GlobalLockScope lock(block.Get());
    auto* p = const_cast<std::uint8_t*>(lock.Bytes());
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = 0;
  }
  block.HandOver(CF_TEXT);
}
