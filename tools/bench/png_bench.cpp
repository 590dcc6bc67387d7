// Codec benchmark: decodes and encodes a generated corpus with the program's PNG codec and, in
// the same process, with libpng, libspng, stb_image, lodepng and zlib alone, and prints the fastest
// of its rounds and their ratios. Not a test: it asserts nothing and only reports.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/bitmap.h"
#include "imaging/stream.h"
#include "png/pngobject.h"
#include "png/rowfilter.h"
#include "png/smallest.h"
#include "tools/bench/benchutil.h"
#include "tools/bench/corpus.h"
#include "tools/bench/peers.h"

namespace {

// Bytes per pixel at 8 bits per sample: 4 for colour type 6, 1 for type 3, and 3 otherwise.
std::size_t Channels(int colorType) { return colorType == 6 ? 4 : colorType == 3 ? 1 : 3; }

// The filtered rows of the image data: (bytes of a row without its filter byte, rows) for the
// whole image, or for each Adam7 pass when interlaced.
std::vector<std::pair<std::size_t, std::uint32_t>> FilteredRows(const CorpusImage& img) {
  const std::uint8_t ct = static_cast<std::uint8_t>(img.colorType);
  // A plain 1920 x 1080 image gives a single pair with 1080 rows.
  if (!img.interlaced) return {{PixelInfoFor(img.width, 8, ct).rowBytes, img.height}};
  // Each Adam7 pass is listed as row start, column start, row step and column step.
  const std::uint32_t p[7][4] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                 {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};
  std::vector<std::pair<std::size_t, std::uint32_t>> passes;
  for (const auto& q : p) {
    // A pass that starts beyond the picture holds no pixels and has no data, so it is skipped.
    if (img.width <= q[1] || img.height <= q[0]) continue;
    // Rounded-up division counts the pass's columns and rows. The first pass of 1920 x 1080 has
    // (1920 + 7) / 8 = 240 columns and (1080 + 7) / 8 = 135 rows.
    const std::uint32_t w = (img.width - q[1] + q[3] - 1) / q[3];
    const std::uint32_t rows = (img.height - q[0] + q[2] - 1) / q[2];
    passes.emplace_back(PixelInfoFor(w, 8, ct).rowBytes, rows);
  }
  return passes;
}

// The least any decoder must do: inflate the whole image data at once into a buffer made for
// it, then undo each row's filter in place (with the program's own filter loops).
class Floor {
 public:
  explicit Floor(const CorpusImage& img)
      : idat_(IdatStream(img.file)), rows_(FilteredRows(img)), bpp_(Channels(img.colorType)) {
    // Each row has a filter byte in front, hence bytes + 1.
    for (const auto& [bytes, count] : rows_) size_ += (bytes + 1) * count;
  }
  std::size_t operator()() const {
    Bytes raw(size_);
    InflateInto(idat_, raw);
    std::uint8_t* row = raw.data();
    for (const auto& [bytes, count] : rows_) {
      // The row above the first row of each pass counts as zeros, so every pass starts from a
      // fresh zero row.
      const Bytes zeros(bytes);
      const std::uint8_t* previous = zeros.data();
      for (std::uint32_t y = 0; y < count; ++y, row += bytes + 1) {
        // row[0] is the filter type. The row is undone in place and then serves as previous for
        // the next one, so rows must go top to bottom.
        UnfilterRow(row[0], row + 1, previous, bytes, bpp_);
        previous = row + 1;
      }
    }
    return raw.size();
  }
  const Bytes& Idat() const { return idat_; }
  std::size_t RawSize() const { return size_; }

 private:
  Bytes idat_;
  std::vector<std::pair<std::size_t, std::uint32_t>> rows_;
  std::size_t bpp_;
  std::size_t size_ = 0;
};

std::size_t DecodeOurs(TMemoryStream& stream) {
  // The same stream serves every round, so it is rewound first.
  stream.Seek(0, TSeekOrigin::soBeginning);
  auto png = std::make_unique<TPNGObject>();
  png->LoadFromStream(stream);
  // Returns the pixel count, not a byte count.
  return static_cast<std::size_t>(png->GetWidth()) * png->GetHeight();
}

void DecodeRow(const CorpusImage& img, int runs) {
  TMemoryStream stream(img.file);
  const Floor floor(img);
  // Results keep this order: ours, libpng, spng, stb, lodepng, inflate alone, floor. The floor
  // object is copied into its std::function.
  const std::vector<double> t = FastestMsInterleaved(
      runs, {[&] { return DecodeOurs(stream); }, [&] { return DecodeLibpng(img.file); },
             [&] { return DecodeSpng(img.file); }, [&] { return DecodeStb(img.file); },
             [&] { return DecodeLodepng(img.file); },
             [&] { return InflateOnly(floor.Idat(), floor.RawSize()); }, floor});
  const double ours = t[0];
  // MB/s counts raw pixel bytes, width * height * channels, not the file size.
  const double mb = double(img.width) * img.height * Channels(img.colorType) / 1e6;
  // Ratios are our time over the peer's, so a value below 1 means ours was faster.
  std::printf("%-22s %7.2f %5.0f | %6.2f %6.2f %6.2f %6.2f | %7.2f %5.2f | %7.2f %5.2f\n",
              img.name.c_str(), ours, mb / (ours / 1000), ours / t[1], ours / t[2], ours / t[3],
              ours / t[4], t[5], ours / t[5], t[6], ours / t[6]);
}

Bytes SubFiltered(const CorpusImage& img) {
  Bytes out;
  // Builds what a Sub-filtered RGB image inflates to: for each row, a filter byte 1, then each
  // byte minus the one 3 bytes earlier, wrapping. For example, 10,20,30,15,20,25 become
  // 10,20,30,5,0,251. It reads pixels as RGB, so only colour type 2 fits.
  const std::size_t n = std::size_t{img.width} * 3;
  out.reserve((n + 1) * img.height);
  for (std::uint32_t y = 0; y < img.height; ++y) {
    const std::uint8_t* r = img.pixels.data() + y * n;
    out.push_back(1);
    for (std::size_t i = 0; i < n; ++i)
      out.push_back(static_cast<std::uint8_t>(r[i] - (i >= 3 ? r[i - 3] : 0)));
  }
  return out;
}

void EncodeRow(const CorpusImage& img, int runs) {
  const TBitmap bitmap = ClipboardBitmap(img);
  Bytes ourFile;
  const Bytes filtered = SubFiltered(img);
  Bytes libpngFile, smallestFile;
  // The lambdas keep the files from their latest round, and the size ratios printed below compare
  // those.
  const std::vector<double> t = FastestMsInterleaved(
      runs, {[&] {
               TPNGObject png;
               // Each round builds a fresh object from the same bitmap, so both assignment and
               // save are timed.
               png.Assign(bitmap);
               TMemoryStream out;
               png.SaveToStream(out);
               ourFile = out.Bytes();
               return ourFile.size();
             },
             [&] { return DeflateOnly(filtered).size(); },
             [&] { return EncodeLibpngSub(img.pixels, img.width, img.height).size(); },
             [&] {
               libpngFile = EncodeLibpngDefault(img.pixels, img.width, img.height);
               return libpngFile.size();
             },
             [&] {
               TMemoryStream out;
               SaveSmallestPng(bitmap, out);
               smallestFile = out.Bytes();
               return smallestFile.size();
             }});
  // zlib runs on the prebuilt Sub rows with DeflateOnly's settings, so t[1] leaves out the
  // filtering itself.
  const double ours = t[0], zlib = t[1], libpngSub = t[2], libpng = t[3], smallest = t[4];
  std::printf(
      "%-24s %8.2f %7.0f | %8.2f %5.2f | %8.2f %5.2f | %8.2f %5.2f | %9zu %6.3f | %8.2f %5.2f "
      "%6.3f\n",
      img.name.c_str(), ours, double(img.width) * img.height * 3 / 1e6 / (ours / 1000), zlib,
      ours / zlib, libpngSub, ours / libpngSub, libpng, ours / libpng, ourFile.size(),
      double(ourFile.size()) / double(libpngFile.size()), smallest, smallest / libpng,
      double(smallestFile.size()) / double(libpngFile.size()));
}

}  // namespace

// png_bench [decode|encode] [text]: both parts by default; with a text, only the pictures whose
// name holds it. png_bench write FOLDER writes the corpus files there.
int main(int argc, char** argv) {
  // An absent second argument leaves only empty, and every name contains the empty string, so all
  // pictures are chosen.
  const std::string part = argc > 1 ? argv[1] : "";
  const std::string only = argc > 2 ? argv[2] : "";
  std::fprintf(stderr, "making the corpus...\n");
  const std::vector<CorpusImage> corpus = MakeCorpus();
  auto chosen = [&](const CorpusImage& img) { return img.name.find(only) != std::string::npos; };
  if (part == "profile") {  // png_bench profile NAME: only our decoder, 200 times, for a profiler
    for (const CorpusImage& img : corpus)
      if (img.name == only) {
        TMemoryStream stream(img.file);
        const Floor floor(img);
        // Floor gets 100 rounds and our decoder 300, each reported as a median.
        double f = MedianMs(100, floor);
        double t = MedianMs(300, [&] { return DecodeOurs(stream); });
        std::printf("%s ours %.2f floor %.2f\n", only.c_str(), t, f);
      }
    return 0;
  }
  if (part == "write") {  // png_bench write FOLDER: the corpus as files, to look at
    for (const CorpusImage& img : corpus) {
      const std::string path = only + "/" + img.name + ".png";
      // A path that cannot be opened is skipped without a message.
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(img.file.data(), 1, img.file.size(), f);
        std::fclose(f);
      }
    }
    return 0;
  }
  // Decode runs for no argument, for decode, or for any word other than encode and the two handled
  // above. Only decode stops after it.
  if (part != "encode") {
    std::printf(
        "PNG decode: fastest of the rounds in ms (peers taking turns), MB/s of raw pixels, our\n"
        "time / peer's time"
        " (< 1: faster); inflate = one-shot inflate of the image data (libdeflate), floor =\n"
        "that plus undoing the filters\n");
    std::printf("%-22s %7s %5s | %6s %6s %6s %6s | %7s %5s | %7s %5s\n", "picture", "ours ms",
                "MB/s", "libpng", "spng", "stb", "lode", "inflate", "ratio", "floor", "ratio");
    // Pictures over 2000 wide get 7 rounds, and the rest get 11.
    for (const CorpusImage& img : corpus)
      if (chosen(img)) DecodeRow(img, img.width > 2000 ? 7 : 11);
  }
  if (part == "decode") return 0;
  std::printf(
      "\nPNG encode of a 32-bit clipboard bitmap (Sub, level 7), fastest of the rounds in ms,\n"
      "taking turns; ratio = our time / peer's; zlib = the Sub-filtered rows deflated by zlib\n"
      "alone at level 7; libpng Sub 7 = libpng with our settings; libpng = libpng at its\n"
      "defaults (adaptive filters, level 6); size = our file / libpng's at its defaults;\n"
      "smallest = the smallest PNG the program writes by default, its time and size / libpng's\n");
  std::printf("%-22s %8s %7s | %8s %5s | %8s %5s | %8s %5s | %9s %6s | %8s %5s %6s\n", "picture",
              "ours ms", "MB/s", "zlib ms", "ratio", "Sub 7 ms", "ratio", "libpng", "ratio",
              "bytes", "size", "smallest", "ratio", "size");
  // Encoding is limited to the plain RGB pictures with the adaptive filter: screenshot, photo,
  // big-4096 and the three bare scene names.
  for (const CorpusImage& img : corpus)
    if (img.colorType == 2 && !img.interlaced && img.filter < 0 && chosen(img))
      EncodeRow(img, img.width > 2000 ? 3 : 5);
  return 0;
}
