#pragma once
// Slots behind object and component handles. Every GameObject and every component takes a slot when it is
// made and gives it back when it is deleted; giving it back bumps the slot's generation, so a handle taken
// earlier no longer resolves, even after the slot is reused. The table is process-wide (not per engine), so
// a handle kept from an earlier engine or scene never names a newer object. Main thread only.
#include <cstdint>
#include <vector>

namespace hush {

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: the empty handle; slots start at generation 1

    bool operator==(const Handle&) const = default;
};

class HandleTable {
public:
    static Handle Acquire(void* target);
    static void Release(Handle h);
    // The target of a live handle, or nullptr.
    static void* Resolve(Handle h) {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.target : nullptr;
    }
    // Slots in use (for tests and tools).
    static std::size_t liveCount() { return slots_.size() - freeCount_; }

private:
    struct Slot {
        void* target = nullptr;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = 0;
    };
    static constexpr std::uint32_t kNone = ~0u;
    inline static std::vector<Slot> slots_;
    inline static std::uint32_t firstFree_ = kNone;
    inline static std::size_t freeCount_ = 0;
};

}  // namespace hush
