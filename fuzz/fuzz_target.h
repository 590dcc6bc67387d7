#pragma once
// The entry every fuzz target defines: libFuzzer calls it with each input, and the replay
// program (replay_main.cpp) with the bytes of each file it is given. An input may be refused
// with any of the program's exceptions; anything else (a crash, a sanitizer report, a wrong
// result caught by a check below) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// A property every input must keep; a broken one ends the process as a crash would.
#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

// Pictures larger than this many pixels are only loaded, not drawn in full or saved again: the
// limits allow them, but a round trip of a 100-megapixel picture is a benchmark, not a search.
constexpr std::uint64_t kFuzzWorkPixels = 1u << 22;
