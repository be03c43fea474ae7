#pragma once
// Counts heap allocations of the whole process (malloc, calloc, realloc, and operator new through them),
// so that benchmarks can report allocations per iteration of a steady state.
#include <cstdint>

namespace hush::bench {
std::uint64_t AllocationCount();
}
