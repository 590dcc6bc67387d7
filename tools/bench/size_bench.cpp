// Size benchmark: the files a save writes for screenshots, photos and icons with alpha, the
// smallest lossless PNG against the PNG the usual writer makes (the codec's defaults: 8-bit RGB
// or RGBA, Sub on every row, level 7). Prints each picture's size and encode time as ratios to
// the usual PNG, and the screenshots together; beside the program's lossless WebP, libwebp's
// own lossless defaults (its simple call, method 4) as the peer, size only.
//
//   size_bench              the table
//   size_bench files A.bmp… the table for those pictures instead, every one counted as a
//                           screenshot (real screenshots, to set beside the painted ones)
//   size_bench write FOLDER the pictures as BMP files, for the benchmarks of the real program
#include <webp/encode.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "imaging/webpimage.h"
#include "png/pngobject.h"
#include "png/smallest.h"
#include "tools/bench/benchutil.h"
#include "tools/bench/scene.h"
#include "tools/bench/scenecanvas.h"

namespace {

struct Picture {
  std::string name;
  bool screenshot;
  TBitmap bitmap;
};

// A 32-bit clipboard bitmap (blue, green, red, unused) of 8-bit RGB rows.
TBitmap FromRgb(const std::vector<std::uint8_t>& rgb, int width, int height) {
  TBitmap b(width, height, 32);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = b.ScanLine(y);
    const std::uint8_t* in = rgb.data() + std::size_t(y) * width * 3;
    for (int x = 0; x < width; ++x, in += 3, row += 4) {
      row[0] = in[2], row[1] = in[1], row[2] = in[0], row[3] = 0;
    }
  }
  return b;
}

// An application icon with alpha: a shaded disc with a soft edge and a soft shadow under it,
// on transparency.
TBitmap Icon(int size) {
  TBitmap b(size, size, 32);
  b.Alpha = true;
  const double r = size * 0.42, cx = size * 0.48, cy = size * 0.46;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = b.ScanLine(y) + 4 * x;
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const double shadow = std::hypot(x + 0.5 - cx - size * 0.04, y + 0.5 - cy - size * 0.05);
      const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
      const double shade = std::clamp((r + size * 0.06 - shadow) / (size * 0.06), 0.0, 1.0) * 0.35;
      const double light = 1.0 - (x + y) / (2.0 * size);
      const double a = cover + (1 - cover) * shade;
      p[3] = static_cast<std::uint8_t>(std::lround(255 * a));
      if (p[3] == 0) continue;
      p[2] = static_cast<std::uint8_t>(std::lround(cover * (40 + 180 * light) / a));
      p[1] = static_cast<std::uint8_t>(std::lround(cover * (120 + 100 * light) / a));
      p[0] = static_cast<std::uint8_t>(std::lround(cover * 230 / a));
    }
  return b;
}

std::vector<Picture> Corpus() {
  std::vector<Picture> c;
  const auto scene = [&](const char* name, bool screenshot, std::vector<std::uint8_t> rgb, int w,
                         int h) {
    c.push_back({name, screenshot, FromRgb(rgb, w, h)});
  };
  scene("web-page", true, PaintWebPage(1920, 1080), 1920, 1080);
  scene("code-editor", true, PaintCodeEditor(1920, 1080), 1920, 1080);
  scene("dialog", true, PaintDialog(480, 300), 480, 300);
  scene("desktop", true, PaintDesktop(1920, 1080, SceneTheme::Light), 1920, 1080);
  SceneCanvas photo(1920, 1080);
  photo.Photo(0, 0, 1920, 1080);
  scene("photo", false, photo.Pixels(), 1920, 1080);
  c.push_back({"icon-256-alpha", false, Icon(256)});
  c.push_back({"icon-48-alpha", false, Icon(48)});
  return c;
}

std::size_t Usual(const TBitmap& b, std::vector<std::uint8_t>* file = nullptr) {
  TMemoryStream stream;
  TPNGObject png;
  png.SaveBitmap(b, stream);
  if (file) *file = stream.Bytes();
  return stream.Bytes().size();
}

std::size_t WebP(const TBitmap& b) {
  TMemoryStream stream;
  SaveWebP(b, true, 90, stream);
  return stream.Bytes().size();
}

// libwebp's simple lossless call at its defaults, from top-down BGRA rows.
std::size_t WebPDefaults(const TBitmap& b) {
  const int w = b.GetWidth(), h = b.GetHeight();
  std::vector<std::uint8_t> bgra(std::size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = b.ScanLine(y);
    std::uint8_t* out = bgra.data() + std::size_t(y) * w * 4;
    for (int x = 0; x < w; ++x, row += 4, out += 4)
      out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = b.Alpha ? row[3] : 255;
  }
  std::uint8_t* file = nullptr;
  const std::size_t size = WebPEncodeLosslessBGRA(bgra.data(), w, h, w * 4, &file);
  WebPFree(file);
  return size;
}

std::size_t Smallest(const TBitmap& b) {
  TMemoryStream stream;
  if (!SaveSmallestPng(b, stream)) return 0;
  return stream.Bytes().size();
}

// The BMP files given, each as a screenshot named by its file.
std::vector<Picture> Files(int count, char** names) {
  std::vector<Picture> c;
  for (int i = 0; i < count; ++i) {
    c.push_back({std::filesystem::path(names[i]).filename().string(), true, TBitmap()});
    c.back().bitmap.LoadFromFile(names[i]);
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const bool files = argc > 2 && std::string(argv[1]) == "files";
  if (!files) std::fprintf(stderr, "painting the pictures...\n");
  const std::vector<Picture> corpus = files ? Files(argc - 2, argv + 2) : Corpus();
  if (argc > 2 && std::string(argv[1]) == "write") {
    for (const Picture& p : corpus)
      p.bitmap.SaveToFile(std::string(argv[2]) + "/" + p.name + ".bmp");
    return 0;
  }
  std::printf(
      "Sizes of a save: bytes of the usual PNG; the smallest PNG, the lossless WebP and libwebp's\n"
      "lossless defaults (peer) as ratios to it; encode times (fastest of the rounds, taking\n"
      "turns): the usual PNG's in ms, the others' as ratios to it.\n");
  std::printf("%-16s %9s %5s | %6s %6s %6s | %8s %6s %6s\n", "picture", "size", "form", "PNG",
              "WebP", "peer", "usual ms", "PNG", "WebP");
  std::size_t usualShots = 0, smallestShots = 0, webpShots = 0, peerShots = 0;
  double usualMs = 0, smallestMs = 0, webpMs = 0;
  for (const Picture& p : corpus) {
    const std::size_t usual = Usual(p.bitmap), smallest = Smallest(p.bitmap), webp = WebP(p.bitmap);
    const std::size_t peer = WebPDefaults(p.bitmap);
    const TPngForm form = SmallestForm(p.bitmap);
    const std::vector<double> ms = FastestMsInterleaved(
        5, {[&] { return Usual(p.bitmap); }, [&] { return Smallest(p.bitmap); },
            [&] { return WebP(p.bitmap); }});
    char formText[16];
    std::snprintf(formText, sizeof formText, "%d/%d", form.colorType, form.bitDepth);
    std::printf("%-16s %9zu %5s | %6.3f %6.3f %6.3f | %8.2f %6.2f %6.2f\n", p.name.c_str(), usual,
                formText, double(smallest) / double(usual), double(webp) / double(usual),
                double(peer) / double(usual), ms[0], ms[1] / ms[0], ms[2] / ms[0]);
    if (!p.screenshot) continue;
    usualShots += usual, smallestShots += smallest, webpShots += webp, peerShots += peer;
    usualMs += ms[0], smallestMs += ms[1], webpMs += ms[2];
  }
  std::printf("%-16s %9zu %5s | %6.3f %6.3f %6.3f | %8.2f %6.2f %6.2f\n", "screenshots", usualShots,
              "", double(smallestShots) / double(usualShots),
              double(webpShots) / double(usualShots), double(peerShots) / double(usualShots),
              usualMs, smallestMs / usualMs, webpMs / usualMs);
  return 0;
}
