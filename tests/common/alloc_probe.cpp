#include "tests/common/alloc_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic: the saving thread allocates while the window's thread does.
std::atomic<std::size_t> largest = 0, live = 0, base = 0, peak = 0, requests = 0;

void RaiseTo(std::atomic<std::size_t>& mark, std::size_t value) {
  std::size_t seen = mark.load(std::memory_order_relaxed);
  while (value > seen && !mark.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

// Each block carries its size in front of it, so a delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  RaiseTo(largest, size);
  requests.fetch_add(1, std::memory_order_relaxed);
  auto* p = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (!p) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(p) = size;
  RaiseTo(peak, live.fetch_add(size, std::memory_order_relaxed) + size);
  return p + kHeader;
}

void Release(void* block) noexcept {
  if (!block) return;
  auto* p = static_cast<unsigned char*>(block) - kHeader;
  live.fetch_sub(*reinterpret_cast<std::size_t*>(p), std::memory_order_relaxed);
  std::free(p);
}
}  // namespace

AllocProbe::AllocProbe() {
  largest = 0;
  requests = 0;
  base = live.load();
  peak = base.load();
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
