// Counts heap allocations around steady-state frames. This binary replaces the global operator new, so it
// runs on its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/SteadyFrame.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Allocation, ASteadyStateFrameOfFiveHundredBehavioursAllocatesNothing) {
    hush::Engine engine(std::filesystem::temp_directory_path());
    hush::test::BuildWanderers(engine, 500);
    engine.RunFrames(180);  // warm up: starts, first coroutine waits, Find results
    long before = g_allocations.load();
    engine.RunFrames(300);
    EXPECT_EQ(g_allocations.load() - before, 0);
    auto* w = engine.Find("Wanderer3")->GetComponent<hush::test::Wanderer>();
    EXPECT_GT(w->pulses, 20);  // the frames really ran the coroutines and fixed steps
    EXPECT_GT(w->fixedSteps, 200);
}
