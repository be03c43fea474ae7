// Counts heap allocations around steady-state frames. This binary replaces the global operator new, so it
// runs on its own.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/SteadyFrame.h"
#include "platform/core/Log.h"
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

TEST(Allocation, TheLogKeepsItsLatestLinesAndLogsWithoutAllocatingOnceWarm) {
    using hush::Log;
    Log::SetEcho(false);
    Log::Clear();
    char line[96];
    auto write = [&](int i) {
        // Lines of different lengths, some beyond a short string's own room.
        std::snprintf(line, sizeof line, "line %d %.*s", i, i % 60, "................................................................");
        Log::Info(line);
    };
    for (int i = 0; i < 20000; ++i) write(i);
    const auto& entries = Log::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_LE(entries.size(), 8192u) << "the capture is bounded";
    EXPECT_GE(entries.size(), 4096u) << "and keeps thousands of lines";
    EXPECT_EQ(entries.back().text, line);
    for (size_t i = 1; i < entries.size(); ++i) ASSERT_EQ(entries[i].sequence, entries[i - 1].sequence + 1);

    long before = hush::test::AllocationCount();
    for (int i = 20000; i < 30000; ++i) write(i);
    Log::Clear();
    for (int i = 0; i < 100; ++i) write(i);
    EXPECT_EQ(hush::test::AllocationCount() - before, 0);
    EXPECT_EQ(Log::Entries().size(), 100u);
    Log::Clear();
}
