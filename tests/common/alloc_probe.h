#pragma once
// Watches the test executable's heap: the largest single request, and the most bytes held at
// once, since the probe was made. The executable that links alloc_probe.cpp replaces the
// global operator new to feed it.
#include <cstddef>

class AllocProbe {
 public:
  AllocProbe();
  // Bytes of the largest operator new request since construction.
  std::size_t Largest() const;
  // The most bytes held through operator new at one time since construction, beyond what was
  // held when the probe was made.
  std::size_t Peak() const;
  // Operator new requests since construction.
  std::size_t Requests() const;
};
