#pragma once
// What the benchmarks share: median timing and the corpus pictures as clipboard bitmaps.
#include <cstddef>
#include <functional>
#include <vector>

#include "imaging/bitmap.h"
#include "tools/bench/corpus.h"

// Runs `f` once untimed, then `runs` times, and returns the median in milliseconds.
double MedianMs(int runs, const std::function<std::size_t()>& f);
// Runs each of `fs` once untimed, then `runs` rounds in which each runs once in turn, so a
// change of the machine's pace touches every one alike; returns each one's fastest round in
// ms (on a shared virtual machine, noise only ever adds time).
std::vector<double> FastestMsInterleaved(int runs,
                                         const std::vector<std::function<std::size_t()>>& fs);
// The RGB picture as the clipboard gives it on a true-colour display: 32 bits, blue, green, red.
TBitmap ClipboardBitmap(const CorpusImage& img);
