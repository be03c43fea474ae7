/*
 * Hands out slots from a free list threaded through the slot vector, reusing the last one freed
 * before the vector grows.
 */
#include "platform/core/Handle.h"

namespace hush {

Handle HandleTable::Acquire(void* target) {
    std::uint32_t index;
    if (firstFree_ != kNone) {
        index = firstFree_;
        firstFree_ = slots_[index].nextFree;
        --freeCount_;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.target = target;
    s.nextFree = kNone;
    return {index, s.generation};
}

void HandleTable::Release(Handle h) {
    if (h.generation == 0 || h.index >= slots_.size()) return;
    Slot& s = slots_[h.index];
    // A second release of the same handle stops here, so a slot cannot enter the free list twice.
    if (s.generation != h.generation) return;
    s.target = nullptr;
    // Generation 0 stays the empty handle; a slot that wraps round starts again at 1.
    s.generation = s.generation == ~0u ? 1 : s.generation + 1;
    s.nextFree = firstFree_;
    firstFree_ = h.index;
    ++freeCount_;
}

}  // namespace hush
