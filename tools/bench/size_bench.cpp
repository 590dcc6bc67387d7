// Size benchmark: the files a save writes, the smallest lossless PNG and the lossless WebP,
// against the peers people use to make files smaller, optipng -o2 and cwebp -lossless -exact
// (Debian's, run as commands on the usual PNG), on two corpora: painted screenshots (sub-pixel
// and grey text), a photo and icons with alpha; and real screenshots of few-colour interfaces
// kept in tools/bench/interface/. Prints each picture's sizes and times as ratios, and the sums
// per kind of picture.
//
//   size_bench              the table
//   size_bench files A.bmp… the table for those pictures instead, each counted as an interface
//   size_bench write FOLDER the painted pictures as BMP files, for the benchmarks of the program
#include <algorithm>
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
#include "tools/bench/toolpeers.h"

namespace {

// The kinds of picture, each summed on its own.
constexpr const char* kSubPixel = "sub-pixel text";
constexpr const char* kGreyText = "grey text";
constexpr const char* kPhoto = "photo";
constexpr const char* kAlpha = "alpha";
constexpr const char* kInterface = "interface";

struct Picture {
  std::string name;
  std::string kind;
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

// Grey text: the picture's light as grey, as text smoothed without colour fringes looks.
TBitmap Grey(const std::vector<std::uint8_t>& rgb, int width, int height) {
  std::vector<std::uint8_t> grey(rgb.size());
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const auto v =
        static_cast<std::uint8_t>((rgb[i] * 77 + rgb[i + 1] * 150 + rgb[i + 2] * 29) >> 8);
    grey[i] = grey[i + 1] = grey[i + 2] = v;
  }
  return FromRgb(grey, width, height);
}

std::vector<Picture> Corpus() {
  std::vector<Picture> c;
  const auto scene = [&](const char* name, const char* kind, std::vector<std::uint8_t> rgb, int w,
                         int h) {
    c.push_back({name, kind, FromRgb(rgb, w, h)});
  };
  scene("web-page", kSubPixel, PaintWebPage(1920, 1080), 1920, 1080);
  scene("code-editor", kSubPixel, PaintCodeEditor(1920, 1080), 1920, 1080);
  scene("dialog", kSubPixel, PaintDialog(480, 300), 480, 300);
  scene("desktop", kSubPixel, PaintDesktop(1920, 1080, SceneTheme::Light), 1920, 1080);
  c.push_back({"web-page-grey", kGreyText, Grey(PaintWebPage(1920, 1080), 1920, 1080)});
  c.push_back({"dialog-grey", kGreyText, Grey(PaintDialog(480, 300), 480, 300)});
  SceneCanvas photo(1920, 1080);
  photo.Photo(0, 0, 1920, 1080);
  scene("photo", kPhoto, photo.Pixels(), 1920, 1080);
  c.push_back({"icon-256-alpha", kAlpha, Icon(256)});
  c.push_back({"icon-48-alpha", kAlpha, Icon(48)});
  return c;
}

// The second corpus: real screenshots of few-colour interfaces (windows, dialogs, code, a
// desktop with icons), kept as PNG files beside this benchmark.
std::vector<Picture> InterfaceCorpus() {
  std::vector<Picture> c;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(MEMOTRAY_INTERFACE_CORPUS))
    if (e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    TPNGObject png;
    png.LoadFromFile(f.string());
    c.push_back({f.stem().string(), kInterface, TBitmap()});
    c.back().bitmap.Assign(png);
  }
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

std::size_t Smallest(const TBitmap& b) {
  TMemoryStream stream;
  if (!SaveSmallestPng(b, stream)) return 0;
  return stream.Bytes().size();
}

// The BMP files given, each as an interface picture named by its file.
std::vector<Picture> Files(int count, char** names) {
  std::vector<Picture> c;
  for (int i = 0; i < count; ++i) {
    c.push_back({std::filesystem::path(names[i]).filename().string(), kInterface, TBitmap()});
    c.back().bitmap.LoadFromFile(names[i]);
  }
  return c;
}

// One picture's files and times; summed per kind.
struct Row {
  std::size_t usual = 0, png = 0, optipng = 0, webp = 0, cwebp = 0;
  double pngMs = 0, optipngMs = 0, webpMs = 0, cwebpMs = 0;
  void Add(const Row& r) {
    usual += r.usual, png += r.png, optipng += r.optipng, webp += r.webp, cwebp += r.cwebp;
    pngMs += r.pngMs, optipngMs += r.optipngMs, webpMs += r.webpMs, cwebpMs += r.cwebpMs;
  }
};

Row Measure(const TBitmap& b) {
  Row r;
  std::vector<std::uint8_t> usual;
  r.usual = Usual(b, &usual);
  r.png = Smallest(b);
  r.webp = WebP(b);
  const std::vector<double> ms =
      FastestMsInterleaved(3, {[&] { return Smallest(b); }, [&] { return WebP(b); }});
  r.pngMs = ms[0], r.webpMs = ms[1];
  const ToolResult optipng = OptiPng(usual), cwebp = CWebPLossless(usual);
  r.optipng = optipng.bytes, r.optipngMs = optipng.ms;
  r.cwebp = cwebp.bytes, r.cwebpMs = cwebp.ms;
  return r;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

void Print(const std::string& name, const std::string& form, const Row& r) {
  std::printf("%-20s %5s %9zu | %6.3f %7.3f | %6.3f %7.3f | %7.0f %7.0f %7.0f %7.0f\n",
              name.c_str(), form.c_str(), r.usual, Ratio(r.png, r.usual), Ratio(r.png, r.optipng),
              Ratio(r.webp, r.usual), Ratio(r.webp, r.cwebp), r.pngMs, r.optipngMs, r.webpMs,
              r.cwebpMs);
}

}  // namespace

int main(int argc, char** argv) {
  const bool files = argc > 2 && std::string(argv[1]) == "files";
  if (!files) std::fprintf(stderr, "painting the pictures...\n");
  std::vector<Picture> corpus = files ? Files(argc - 2, argv + 2) : Corpus();
  if (argc > 2 && std::string(argv[1]) == "write") {
    for (const Picture& p : corpus)
      p.bitmap.SaveToFile(std::string(argv[2]) + "/" + p.name + ".bmp");
    return 0;
  }
  if (!files)
    for (Picture& p : InterfaceCorpus()) corpus.push_back(std::move(p));
  std::printf(
      "Sizes of a save against the peers, from one run: bytes of the usual PNG; the smallest\n"
      "PNG as a ratio to it and to optipng -o2's file; the lossless WebP as a ratio to the usual\n"
      "PNG and to cwebp -lossless -exact's; times in ms (ours: the encoder, fastest of 3; the\n"
      "tools: the whole command, fastest of 3).\n");
  std::printf("%-20s %5s %9s | %6s %7s | %6s %7s | %7s %7s %7s %7s\n", "picture", "form", "usual",
              "PNG", "/optipng", "WebP", "/cwebp", "PNG ms", "opti ms", "WebP ms", "cwebp ms");
  std::vector<std::pair<std::string, Row>> kinds;
  for (const Picture& p : corpus) {
    const Row r = Measure(p.bitmap);
    const TPngForm form = SmallestForm(p.bitmap);
    Print(p.name, std::to_string(form.colorType) + "/" + std::to_string(form.bitDepth), r);
    auto kind =
        std::find_if(kinds.begin(), kinds.end(), [&](auto& k) { return k.first == p.kind; });
    if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {p.kind, Row{}});
    kind->second.Add(r);
  }
  std::printf("summed per kind:\n");
  for (const auto& [kind, r] : kinds) Print(kind, "", r);
  return 0;
}
