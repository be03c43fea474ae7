// Counts heap allocations while figures move and change poses. Replaces the global operator new, so it runs
// in its own binary.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

TEST(AnimAllocation, FiguresWalkingAndSwitchingPosesAllocateNothing) {
    hush::RegisterAnimComponents();
    hush::Engine engine(std::filesystem::temp_directory_path());
    std::vector<hush::Animator*> figures;
    for (int i = 0; i < 20; ++i) {
        hush::GameObject& root = engine.CreateObject("Granny" + std::to_string(i));
        root.SetActive(false);  // set the rig before the controller wakes up, as a scene file does
        hush::Animator& a = root.AddComponent<hush::Animator>();
        a.rig = "human";
        hush::GameObject& hips = engine.CreateObject("Hips", &root.transform);
        for (const char* part : {"Spine", "LegL", "LegR"}) engine.CreateObject(part, &hips.transform);
        root.SetActive(true);
        figures.push_back(&a);
    }
    const char* flags[] = {"walk", "search", "attack", "idle", "die"};
    engine.RunFrames(30);
    long before = hush::test::AllocationCount();
    for (int i = 0; i < 300; ++i) {
        if (i % 50 == 0)
            for (hush::Animator* a : figures) {
                for (const char* f : flags) a->SetBool(f, false);
                a->SetBool(flags[(i / 50) % 5], true);
            }
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(hush::test::AllocationCount() - before, 0);
    EXPECT_EQ(figures[0]->currentPose(), "walk");  // raised again at frame 250
}
