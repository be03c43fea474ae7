#pragma once
// Counts heap allocations made through operator new. Linking the hush_allocation_counter library replaces
// the global operator new of the whole binary, so only the allocation tests (each a binary of its own) link it.

namespace hush::test {

// Allocations since the process started.
long AllocationCount();

}  // namespace hush::test
