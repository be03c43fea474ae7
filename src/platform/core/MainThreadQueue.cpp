#include "platform/core/MainThreadQueue.h"

namespace hush {

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(work));
}

size_t MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (inbox_.empty()) return 0;
        std::swap(batch_, inbox_);
    }
    // Run outside the lock: work may post more (it waits for the next drain).
    const size_t n = batch_.size();
    for (auto& work : batch_) work();
    batch_.clear();
    return n;
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return inbox_.size();
}

}  // namespace hush
