// Counts heap allocations for the steady-state tests. A test binary that links heap_counter.cpp
// (see hop_count_allocations in tests/CMakeLists.txt) has every form of global operator new and
// delete replaced; they pass straight through to the C allocator and count only while an
// AllocationCounter is alive.
#pragma once

namespace hoptest {

// Counts the allocations made through operator new, on any thread, from its construction on.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  // Allocations made since this counter was constructed.
  long Count() const;

 private:
  long start_;
};

}  // namespace hoptest
