// The game's one set-up: every shipped scene and prefab builds with the classes it registers, and an engine
// it sets up headless has the systems the game runs with. Fixtures use the same set-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"

namespace hush {
namespace {

namespace fs = std::filesystem;

// Walks the asset folders instead of a fixed list, so a newly added scene or prefab is covered
// without touching this test.
TEST(CompositionRoot, EveryShippedSceneAndPrefabBuildsWithTheRegisteredClasses) {
    RegisterAllClasses();
    Engine engine;
    const fs::path root = engine.assets().root();
    int files = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            SCOPED_TRACE(entry.path().string());
            auto data = SceneData::Load(entry.path().string());
            // Loading must succeed before data.value() is used, so a failure ends the test; a
            // failed build below only marks the file and the walk goes on.
            ASSERT_TRUE(data.ok()) << data.error();
            std::string prefab;
            // A prefab is named by its path below the folder, without extension and with forward
            // slashes: prefabs/a/b.json becomes "a/b". Scenes pass an empty name.
            if (std::string(folder) == "prefabs")
                prefab = fs::relative(entry.path(), root / folder).replace_extension().generic_string();
            auto built = SceneBuilder::Build(engine, *data.value(), prefab);
            EXPECT_TRUE(built.ok()) << built.error();
            ++files;
        }
    // Without this, empty folders would let the test pass having built nothing.
    EXPECT_GT(files, 3);
}

TEST(CompositionRoot, AHeadlessEngineGetsTheGamesSystems) {
    std::random_device rd;
    // The random suffix keeps runs at the same time out of each other's data.
    const fs::path data = fs::temp_directory_path() / ("hush-root-" + std::to_string(rd()));
    Application::SetDataDir(data);
    RegisterAllClasses();
    {
        // The inner scope destroys the engine before its data folder is removed.
        Engine engine;
        LaunchOptions headless;
        headless.headless = true;
        InstallSystems(engine, headless);
        EXPECT_NE(engine.GetSystem<PhysicsWorld>(), nullptr);
        EXPECT_NE(engine.GetSystem<NavWorld>(), nullptr);
        EXPECT_NE(engine.GetSystem<AudioSystem>(), nullptr);
        EXPECT_NE(engine.GetSystem<ui::EventSystem>(), nullptr);
        EXPECT_NE(engine.GetSystem<input::InputSystem>(), nullptr);
        ASSERT_TRUE(engine.LoadSceneNow("game").ok());
        // The player object must survive the first frames, not just the load.
        engine.RunFrames(10);
        EXPECT_NE(engine.Find("FPSController"), nullptr);
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace hush
