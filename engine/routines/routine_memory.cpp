#include "engine/routines/routine_memory.h"

#include <array>
#include <new>

// Blocks waiting in a list are poisoned under the address sanitizer, so a frame used after its
// routine ended is still reported.
#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace engine::routine_memory {
namespace {

constexpr std::size_t kGrain = 16;

struct FreeBlock {
  FreeBlock* next;
};

std::size_t ListOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

// Set once the thread's lists are gone: routines that end after that (in the destructors of
// objects that outlive them) go straight to the heap.
thread_local bool tListsGone = false;

class FreeLists {
 public:
  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  ~FreeLists() {
    tListsGone = true;
    for (FreeBlock*& head : heads_)
      while (head) {
        ASAN_UNPOISON_MEMORY_REGION(head, sizeof(FreeBlock));
        FreeBlock* next = head->next;
        ::operator delete(head);
        head = next;
      }
  }

  void* Take(std::size_t list) {
    FreeBlock*& head = heads_[list];
    if (!head) return ::operator new(list * kGrain);
    FreeBlock* block = head;
    ASAN_UNPOISON_MEMORY_REGION(block, list * kGrain);
    head = block->next;
    return block;
  }

  void Give(void* memory, std::size_t list) noexcept {
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = heads_[list];
    heads_[list] = block;
    ASAN_POISON_MEMORY_REGION(block, list * kGrain);
  }

 private:
  std::array<FreeBlock*, kLargest / kGrain + 1> heads_{};
};

FreeLists& Lists() {
  thread_local FreeLists lists;
  return lists;
}

}  // namespace

void* Take(std::size_t size) {
  if (size > kLargest || tListsGone) return ::operator new(size);
  return Lists().Take(ListOf(size == 0 ? 1 : size));
}

void Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size > kLargest || tListsGone) {
    ::operator delete(block);
    return;
  }
  Lists().Give(block, ListOf(size == 0 ? 1 : size));
}

}  // namespace engine::routine_memory
