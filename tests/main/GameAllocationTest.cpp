// Steady headless frames of the house, set up as the game sets it up, allocate nothing: the player
// standing and the player walking into the house (movement, ground checks, footsteps, physics syncs).
// This binary replaces the global operator new, so it runs on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "state/VariblesGlobal.h"
#include "support/AllocationCounter.h"

namespace hush {
namespace {

namespace fs = std::filesystem;

TEST(GameAllocation, SteadyHeadlessFramesOfTheHouseAllocateNothing) {
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("hush-alloc-" + std::to_string(rd()));
    Application::SetDataDir(data);
    Log::SetEcho(false);
    RegisterAllClasses();
    {
        Engine engine;
        LaunchOptions headless;
        headless.headless = true;
        InstallSystems(engine, headless);
        ASSERT_TRUE(engine.LoadSceneNow("game").ok());
        // The hunters walk their rounds but never see the player: a catch would pause the game, by chance.
        VariblesGlobal::GameMode = 0;
        for (Vector2 stick : {Vector2{0, 0}, Vector2{0.15f, 1}}) {
            SCOPED_TRACE(stick.y ? "walking" : "standing");
            input::InputSystem::Of(engine).SetScriptedMove(stick);
            engine.RunFrames(1200);  // warm up: starts, first sounds, the first steps and walls, the chapter title come and gone
            Log::Clear();
            GameObject* player = engine.Find("FPSController");
            ASSERT_NE(player, nullptr);
            const Vector3 from = player->transform.position();
            const long before = test::AllocationCount();
            engine.RunFrames(600);
            EXPECT_EQ(test::AllocationCount() - before, 0);
            if (stick.y) {
                EXPECT_GT(Vector3::Distance(from, player->transform.position()), 1.0f);  // it really walked
            }
        }
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace hush
