// Count of heap allocations made through operator new since the benchmark binary started.
#pragma once

#include <cstdint>

uint64_t HeapAllocations();
