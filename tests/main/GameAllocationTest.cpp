// Steady headless frames of the house, set up as the game sets it up, allocate nothing: the player
// standing and the player walking into the house (movement, ground checks, footsteps, physics syncs), and
// the hunted house with its hunters walking while the player drops and picks up an item and reads a hint
// (the sounds and the hint box placed at run time are parked and handed out again).
// This binary replaces the global operator new, so it runs on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Button.h"
#include "player/IcoDropDown.h"
#include "state/InfoBox.h"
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
    Random::Seed(1);  // the same level start every run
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

// Switches on every object that walks the navmesh (the hunters wait hidden for their moment), with the
// objects above it; returns how many there are.
int ActivateHunters(Engine& engine) {
    std::vector<GameObject*> walkers;
    for (const auto& o : engine.objects())
        for (const auto& c : o->components())
            if (dynamic_cast<NavAgent*>(c.get())) walkers.push_back(o.get());
    for (GameObject* o : walkers)
        for (Transform* t = &o->transform; t; t = t->parent())
            if (!t->gameObject().activeSelf()) t->gameObject().SetActive(true);
    return static_cast<int>(walkers.size());
}

// Puts the player beside `item` (a character body would undo a plain move) and taps the item.
void PickUp(Engine& engine, GameObject& player, GameObject& item) {
    Behaviour* body = nullptr;
    for (const auto& c : player.components())
        if (c->classInfo() && c->classInfo()->name == "CharacterBody" && c->enabled()) body = c.get();
    if (body) body->SetEnabled(false);
    const Vector3 at = item.transform.position();
    player.transform.SetPosition({at.x + 0.6f, player.transform.position().y, at.z});
    if (body) body->SetEnabled(true);
    engine.RunFrames(2);
    engine.SendPointerDown(item);
    engine.RunFrames(3);
    engine.SendPointerUp(item);
    engine.RunFrames(2);
}

TEST(GameAllocation, HuntedFramesWithAPickupAndAHintAllocateNothing) {
    std::random_device rd;
    const fs::path data = fs::temp_directory_path() / ("hush-alloc-" + std::to_string(rd()));
    Application::SetDataDir(data);
    Log::SetEcho(false);
    RegisterAllClasses();
    VariblesGlobal::GameMode = 2;  // Hard: the widest sight and the fastest walk
    Random::Seed(1);
    {
        Engine engine;
        LaunchOptions headless;
        headless.headless = true;
        InstallSystems(engine, headless);
        ASSERT_TRUE(engine.LoadSceneNow("game").ok());
        ASSERT_GE(ActivateHunters(engine), 2);
        GameObject* player = engine.Find("FPSController");
        GameObject* wrench = engine.Find("gm_wrench01");
        ASSERT_TRUE(player && wrench);
        GameObject* grandma = engine.Find("GrandMA");
        ASSERT_NE(grandma, nullptr);
        auto& input = input::InputSystem::Of(engine);
        GameObject* grandpa = engine.Find("GrandPA");
        ASSERT_NE(grandpa, nullptr);
        bool hinted = false;
        float walked = 0;  // by the hunters, over a round
        auto run = [&](int frames) {
            for (; frames > 0; frames -= 10) {
                const Vector3 ma = grandma->transform.position(), pa = grandpa->transform.position();
                engine.RunFrames(std::min(frames, 10));
                walked += Vector3::Distance(ma, grandma->transform.position()) + Vector3::Distance(pa, grandpa->transform.position());
            }
        };
        // The hunters walk, the player looks around, drops what it holds, picks the wrench up again and
        // is shown a hint: once to make every prefab, text and sound the first time, once counted.
        auto round = [&] {
            walked = 0;
            for (int i = 0; i < 4; ++i) {
                input.InjectLook({40, 0});
                run(60);
            }
            if (auto* drop = engine.FindComponent<IcoDropDown>()) drop->ClickIco();
            run(30);
            PickUp(engine, *player, *wrench);
            // The first find opens the found-item tip, which pauses the game until it is closed.
            if (GameObject* close = engine.Find("PropsTipClose"))
                if (auto* button = close->GetComponent<ui::Button>()) button->Click();
            EXPECT_EQ(VariblesGlobal::SelectObject, "wrench01");
            hinted = ShowInfoBox("You need a crowbar.") != nullptr;
            run(400);  // the hint shown and gone, the sounds played out
        };
        round();
        round();
        Log::Clear();
        const std::string scene = engine.activeSceneName();
        const size_t placed = engine.instantiations().size();
        const long before = test::AllocationCount();
        round();
        EXPECT_EQ(test::AllocationCount() - before, 0);
        EXPECT_TRUE(hinted);
        EXPECT_GT(engine.instantiations().size(), placed) << "the drop's sound and the hint were placed";
        EXPECT_GT(walked, 1.0f) << "the hunters walked";
        EXPECT_EQ(engine.activeSceneName(), scene) << "the hunters caught the player: no steady frames";
        EXPECT_EQ(engine.time().timeScale, 1.0f);
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace hush
