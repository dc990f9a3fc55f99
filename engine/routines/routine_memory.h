// Memory for coroutine frames and the blocks their handles share. A routine that ends gives its
// blocks back to a free list of their size, and the next routine of that size takes them, so a
// running game starts routines (a knock-out's worker, a pulse, a clock woken again) without
// asking the heap. The lists belong to the thread and are freed when it ends; blocks above
// kLargest bytes go to the heap directly.
#pragma once

#include <cstddef>

namespace engine::routine_memory {

inline constexpr std::size_t kLargest = 4096;

void* Take(std::size_t size);
// `size` is the size that Take was given.
void Give(void* block, std::size_t size) noexcept;

}  // namespace engine::routine_memory
