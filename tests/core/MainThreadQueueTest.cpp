/*
 * Checks a queue that carries work from other threads to the thread that drains it. Post accepts a
 * callable, Drain runs what was waiting on the calling thread and returns how many ran, and
 * pending reports what is left. The last test goes through Engine::Frame, which drains ahead of
 * component updates, so work posted between frames is visible to that frame's Update calls.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"

namespace hush {
namespace {

TEST(MainThreadQueue, WorkFromManyThreadsRunsOnTheDrainingThreadInPostOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 4, kEach = 500;
    // The vectors and offMain need no lock: the posters only queue callables, and those touch the
    // shared data inside Drain on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> posters;
    const std::thread::id main = std::this_thread::get_id();
    bool offMain = false;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.Post([&, t, i] {
                    seen[t].push_back(i);
                    offMain = offMain || std::this_thread::get_id() != main;
                });
        });
    size_t ran = 0;
    while (ran < kThreads * kEach) ran += queue.Drain();  // drains race the posters on purpose
    for (auto& p : posters) p.join();
    // The loop ends once 2000 callables have run, so this drain must add 0; one that ran twice
    // would push the total past 2000.
    ran += queue.Drain();
    EXPECT_EQ(ran, static_cast<size_t>(kThreads * kEach));
    EXPECT_FALSE(offMain);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(s[static_cast<size_t>(i)], i);
    }
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Reposting from inside a callable must not extend the current drain, or work that keeps
        // reposting itself would never let the frame go on.
        queue.Post([&] { order.push_back(2); });
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(queue.pending(), 1u);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Drain(), 0u);
}

class Probe : public Behaviour {
public:
    void Update() override { updatedAt.push_back(*counter); }
    int* counter = nullptr;
    std::vector<int> updatedAt;
};

TEST(MainThreadQueue, TheEngineRunsPostedWorkAtTheStartOfTheNextFrame) {
    Engine engine;
    int counter = 0;
    Probe& probe = engine.CreateObject("probe").AddComponent<Probe>();
    // Update dereferences this pointer, so it has to be set before the first Frame.
    probe.counter = &counter;
    std::thread([&] { engine.mainThreadQueue().Post([&] { ++counter; }); }).join();
    EXPECT_EQ(counter, 0);  // nothing runs before a frame
    engine.Frame(1.0f / 60);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(probe.updatedAt, std::vector<int>{1});  // already done when the frame's updates ran
    engine.Frame(1.0f / 60);
    EXPECT_EQ(counter, 1);
}

}  // namespace
}  // namespace hush
