// Counts heap allocations while figures move and change poses. Replaces the global operator new, so it runs
// in its own binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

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
    long before = g_allocations.load();
    for (int i = 0; i < 300; ++i) {
        if (i % 50 == 0)
            for (hush::Animator* a : figures) {
                for (const char* f : flags) a->SetBool(f, false);
                a->SetBool(flags[(i / 50) % 5], true);
            }
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_EQ(figures[0]->currentPose(), "walk");  // raised again at frame 250
}
