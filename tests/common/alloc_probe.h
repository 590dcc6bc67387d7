#pragma once
// Watches the test executable's heap: the largest single request since the probe was made. The
// executable that links alloc_probe.cpp replaces the global operator new to feed it.
#include <cstddef>

class AllocProbe {
 public:
  AllocProbe();
  // Bytes of the largest operator new request since construction.
  std::size_t Largest() const;
};
