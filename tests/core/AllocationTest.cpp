// Counts heap allocations around steady-state frames. This binary replaces the global operator new, so it
// runs on its own.
#include <gtest/gtest.h>

#include "core/SteadyFrame.h"
#include "support/AllocationCounter.h"

TEST(Allocation, ASteadyStateFrameOfFiveHundredBehavioursAllocatesNothing) {
    hush::Engine engine(std::filesystem::temp_directory_path());
    hush::test::BuildWanderers(engine, 500);
    engine.RunFrames(180);  // warm up: starts, first coroutine waits, Find results
    long before = hush::test::AllocationCount();
    engine.RunFrames(300);
    EXPECT_EQ(hush::test::AllocationCount() - before, 0);
    auto* w = engine.Find("Wanderer3")->GetComponent<hush::test::Wanderer>();
    EXPECT_GT(w->pulses, 20);  // the frames really ran the coroutines and fixed steps
    EXPECT_GT(w->fixedSteps, 200);
}
