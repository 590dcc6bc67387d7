/*
 * Times callables with a steady clock and converts corpus RGB pictures to 32-bit bitmaps. Every
 * timed call gets one untimed warm-up first. Each result is written to a volatile sink, so the
 * work has an effect that cannot be dropped.
 */
#include "tools/bench/benchutil.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
volatile std::size_t sink;
}  // namespace

double MedianMs(int runs, const std::function<std::size_t()>& f) {
  sink = f();  // warm-up
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    sink = f();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  // runs must be at least 1. With an even count the upper middle value is taken, so 4 runs return
  // the third fastest.
  return ms[ms.size() / 2];
}

std::vector<double> FastestMsInterleaved(int runs,
                                         const std::vector<std::function<std::size_t()>>& fs) {
  for (const auto& f : fs) sink = f();
  std::vector<std::vector<double>> ms(fs.size());
  for (int i = 0; i < runs; ++i)
    for (std::size_t k = 0; k < fs.size(); ++k) {
      const auto t0 = std::chrono::steady_clock::now();
      sink = fs[k]();
      ms[k].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
  std::vector<double> fastest;
  for (const auto& m : ms) fastest.push_back(*std::min_element(m.begin(), m.end()));
  return fastest;
}

TBitmap ClipboardBitmap(const CorpusImage& img) {
  TBitmap b(static_cast<int>(img.width), static_cast<int>(img.height), 32);
  for (std::uint32_t y = 0; y < img.height; ++y) {
    std::uint8_t* row = b.ScanLine(static_cast<int>(y));
    const std::uint8_t* src = img.pixels.data() + std::size_t{y} * img.width * 3;
    for (std::uint32_t x = 0; x < img.width; ++x) {
      // Source bytes are R, G, B, and here blue goes first, so byte 0 takes src[2]. Byte 3 keeps
      // whatever the bitmap already holds.
      row[4 * x] = src[3 * x + 2];
      row[4 * x + 1] = src[3 * x + 1];
      row[4 * x + 2] = src[3 * x];
    }
  }
  return b;
}
