#include "tests/common/alloc_probe.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t largest = 0, live = 0, base = 0, peak = 0, requests = 0;

// Each block carries its size in front of it, so a delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  if (size > largest) largest = size;
  ++requests;
  auto* p = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(p) = size;
  live += size;
  if (live > peak) peak = live;
  return p + kHeader;
}

void Release(void* block) noexcept {
  if (!block) return;
  auto* p = static_cast<unsigned char*>(block) - kHeader;
  live -= *reinterpret_cast<std::size_t*>(p);
  std::free(p);
}
}  // namespace

AllocProbe::AllocProbe() {
  largest = 0;
  requests = 0;
  base = peak = live;
}
std::size_t AllocProbe::Largest() const { return largest; }
std::size_t AllocProbe::Peak() const { return peak - base; }
std::size_t AllocProbe::Requests() const { return requests; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
