#pragma once
// Work that other threads hand to the main thread: host callbacks, HTTP answers. Post may be called from
// any thread; the engine drains the queue once per frame, before host messages, so posted work runs between
// frames like every other callback. Work posted while draining runs in the next drain.
#include <functional>
#include <mutex>
#include <vector>

namespace hush {

class MainThreadQueue {
public:
    // Thread-safe. The work runs on the main thread at the next drain.
    void Post(std::function<void()> work);
    // Main thread only: runs everything posted before this call, oldest first. Returns how many ran.
    size_t Drain();
    // Thread-safe: work waiting for the next drain.
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> inbox_;
    std::vector<std::function<void()>> batch_;  // main thread only; kept to reuse its storage
};

}  // namespace hush
