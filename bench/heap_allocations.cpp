// Every form of global operator new and delete, replaced for the whole benchmark binary so
// that each heap allocation made anywhere (engine, standard library) is counted.
#include "bench/heap_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Relaxed order is enough, because the number guards no other data; the atomic only keeps
// additions from several threads from being lost.
std::atomic<uint64_t> gAllocations{0};

// The count goes up before malloc, so a failed attempt counts too. A size of 0 becomes 1 because
// malloc(0) may return null, which OrThrow would take for a lack of memory.
void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  // C's aligned_alloc asks for a size that is a multiple of the alignment, so the size is rounded
  // up: 100 bytes at alignment 64 gives 163 / 64 = 2, then 128.
  return std::aligned_alloc(a, (size + a - 1) / a * a);
}

// The throwing forms must never return null, so they pass their result through here.
void* OrThrow(void* p) {
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
// The nothrow forms hand a null straight to the caller; throwing from a noexcept function would
// end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return OrThrow(AllocateAligned(size, align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
// Memory from malloc and aligned_alloc is released by the same free, so every delete form can
// ignore size and alignment. Freeing null does nothing. Deletes leave the count alone, so it is a
// running total, not the number of live blocks.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

// Covers all threads; subtract two readings to get the allocations made between them.
uint64_t HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }
