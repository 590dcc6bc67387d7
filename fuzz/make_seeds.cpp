// fuzz_make_seeds OUT_DIR: writes the seed corpus of every fuzz target into OUT_DIR/<target>/,
// small files made by the program's own writers. The PNG targets also take the PNG suite.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/bmpfile.h"
#include "imaging/jpegimage.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "tests/common/dibbytes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Write(const fs::path& dir, const std::string& name, const Bytes& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A picture whose pixels tell where they are, at a depth, with a small colour table.
TBitmap Picture(int w, int h, int bits) {
  TBitmap b(w, h, bits);
  for (std::size_t i = 0; i < b.Colors.size(); ++i)
    b.Colors[i] = TRGBQuad{static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                           static_cast<std::uint8_t>(i * 13), 0};
  for (int y = 0; y < h; ++y)
    for (std::uint32_t i = 0; i < b.RowBytes(); ++i)
      b.ScanLine(y)[i] = static_cast<std::uint8_t>(i * 7 + y * 29);
  return b;
}

Bytes Bmp(const TBitmap& b) {
  TMemoryStream out;
  WriteBmp(b, out);
  return out.Bytes();
}

// The pictures with alpha of today's programs, as they put them on the clipboard: a browser's
// premultiplied DIBV5 and its "PNG", a straight DIBV5 with masks after the header, rows top-down,
// a 40-byte header with four masks, and Wine's DIBV5 derived from a 32-bit DIB (alpha mask 0).
void WriteClipboardSeeds(const fs::path& dir) {
  std::vector<dibbytes::Pixel> pixels;
  for (int i = 0; i < 5 * 3; ++i)
    pixels.push_back({static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i * 9),
                      static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(i * 18)});
  Write(dir, "browser.dib", dibbytes::MakeDib(dibbytes::BrowserDib(5, 3, pixels)));
  dibbytes::DibForm straight;
  straight.width = 5, straight.height = 3, straight.pixels = pixels;
  straight.bitfields = true, straight.alphaMask = 0xFF000000, straight.wordsAfter = 3;
  Write(dir, "masks-after-v5.dib", dibbytes::MakeDib(straight));
  straight.topDown = true, straight.wordsAfter = 0;
  Write(dir, "top-down.dib", dibbytes::MakeDib(straight));
  straight.topDown = false, straight.headerSize = 40, straight.wordsAfter = 4;
  Write(dir, "four-masks.dib", dibbytes::MakeDib(straight));
  dibbytes::DibForm wine;
  wine.width = 5, wine.height = 3, wine.pixels = pixels;
  Write(dir, "wine-v5.dib", dibbytes::MakeDib(wine));
  TBitmap alpha(5, 3, 32);
  for (int i = 0; i < 15; ++i)
    std::memcpy(alpha.ScanLine(i / 5) + 4 * (i % 5), &pixels[static_cast<std::size_t>(i)], 4);
  alpha.Alpha = true;
  TPNGObject png;
  png.Assign(alpha);
  TMemoryStream pngOut;
  png.SaveToStream(pngOut);
  Write(dir, "browser.png", pngOut.Bytes());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_make_seeds OUT_DIR\n");
    return 2;
  }
  const fs::path out = argv[1];
  for (int bits : {1, 4, 8, 16, 24, 32}) {
    TBitmap b = Picture(13, 7, bits);
    if (bits == 16) b.Masks[0] = 0xF800, b.Masks[1] = 0x07E0, b.Masks[2] = 0x001F;
    const Bytes bmp = Bmp(b);
    const std::string name = "depth" + std::to_string(bits);
    Write(out / "bmp_load", name + ".bmp", bmp);
    Write(out / "clipboard_save", name + ".dib", Bytes(bmp.begin() + 14, bmp.end()));
    for (bool interlaced : {false, true}) {
      TPNGObject png;
      png.InterlaceMethod = interlaced ? TInterlaceMethod::imAdam7 : TInterlaceMethod::imNone;
      png.Filters = 0x1F;
      png.Assign(b);
      if (bits == 24) png.SetTransparentColor(0x0000FF);
      TMemoryStream pngOut;
      png.SaveToStream(pngOut);
      const std::string pngName = name + (interlaced ? "i" : "") + ".png";
      Write(out / "png_draw", pngName, pngOut.Bytes());
      Write(out / "png_roundtrip", pngName, pngOut.Bytes());
    }
  }
  // A run-length BMP: runs, a literal, a move, rows and the end mark.
  Bytes rle = Bmp(Picture(6, 3, 8));
  rle.resize(54 + 256 * 4);
  rle[30] = 1;  // compression: 8-bit runs
  const Bytes runs = {3, 7, 0, 3, 1, 2, 4, 0, 0, 0, 0, 2, 1, 1, 2, 9, 0, 0, 6, 5, 0, 1};
  rle.insert(rle.end(), runs.begin(), runs.end());
  Write(out / "bmp_load", "rle8.bmp", rle);
  for (auto [w, h] : {std::pair{16, 16}, std::pair{37, 5}}) {
    TJPEGImage jpeg;
    jpeg.Assign(Picture(w, h, 24));
    TMemoryStream jpegOut;
    jpeg.SaveToStream(jpegOut);
    Write(out / "jpeg_load", std::to_string(w) + "x" + std::to_string(h) + ".jpg", jpegOut.Bytes());
  }
  for (const bool lossless : {true, false})
    for (const bool alpha : {false, true}) {
      TBitmap picture = Picture(23, 9, 32);
      picture.Alpha = alpha;
      TWebPImage webp;
      webp.Lossless = lossless;
      webp.Assign(picture);
      TMemoryStream webpOut;
      webp.SaveToStream(webpOut);
      Write(out / "webp_load",
            std::string(lossless ? "lossless" : "lossy") + (alpha ? "-alpha" : "") + ".webp",
            webpOut.Bytes());
    }
  WriteClipboardSeeds(out / "clipboard_save");
  const std::string settings[] = {
      "C:"
      "\\memo\r\n1\r\n1\r\nmemo\r\n7\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n2\r\n1\r\n1\r\nTXT\r\n1\r\n1"
      "\r\n",
      "/tmp\r\n3\r\n2\r\n\r\n65535\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n2\r\n0\r\nmd\r\n0\r\n1\r"
      "\n",
      "\r\n-1\r\n9\r\nx\r\n-5\r\n",
  };
  for (std::size_t i = 0; i < std::size(settings); ++i)
    for (const char* target : {"settings_read", "settings_parse"})
      Write(out / target, "settings" + std::to_string(i) + ".ini",
            Bytes(settings[i].begin(), settings[i].end()));
  // Rich texts as browsers and word processors put them on the clipboard.
  const std::string rich[] = {
      "Version:0.9\r\nStartHTML:0000000138\r\nEndHTML:0000000214\r\nStartFragment:0000000172"
      "\r\nEndFragment:0000000180\r\nSourceURL:https://example.org/a\r\n<html><body>\r\n"
      "<!--StartFragment--><b>x</b><!--EndFragment-->\r\n</body></html>",
      "Version:1.0\r\nStartHTML:-1\r\nEndHTML:-1\r\nStartFragment:0000000089\r\n"
      "EndFragment:0000000104\r\n<table></table>",
      "{\\rtf1\\ansi{\\fonttbl{\\f0 MS Gothic;}}\\f0 {\\b bold}\\par}",
  };
  for (std::size_t i = 0; i < std::size(rich); ++i)
    Write(out / "html_clip", "rich" + std::to_string(i) + ".txt",
          Bytes(rich[i].begin(), rich[i].end()));
  return 0;
}
