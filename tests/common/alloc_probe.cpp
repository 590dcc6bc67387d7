#include "tests/common/alloc_probe.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t largest = 0;

void* Allocate(std::size_t size) {
  if (size > largest) largest = size;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

AllocProbe::AllocProbe() { largest = 0; }
std::size_t AllocProbe::Largest() const { return largest; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
