// hush_levelcheck [--why NAME] SCENE...: loads each level scene headless and walks it with the player's
// capsule; --why prints the way the walk found to NAME.
// Prints what the player cannot reach, where the walk leads out of the level and where it cannot get back;
// exit 0 when every scene passes, 1 when any fails, 2 on a bad argument or a scene that does not load.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

int main(int argc, char** argv) {
    using namespace hush;
    std::vector<std::string> scenes;
    LevelCheckOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--cell" && i + 1 < argc) {
            char* end = nullptr;
            float cell = std::strtof(argv[++i], &end);
            if (!end || *end || !(cell >= 0.05f && cell <= 1.0f)) {
                std::fprintf(stderr, "hush_levelcheck: --cell wants metres between 0.05 and 1, got '%s'\n", argv[i]);
                return 2;
            }
            options.cell = cell;
        } else if (a == "--why" && i + 1 < argc) {
            options.explain = argv[++i];
        } else if (a.empty() || a[0] == '-') {
            std::fprintf(stderr, "usage: hush_levelcheck [--cell METRES] [--why NAME] SCENE...\n");
            return 2;
        } else {
            scenes.push_back(a);
        }
    }
    if (scenes.empty()) {
        std::fprintf(stderr, "usage: hush_levelcheck [--cell METRES] [--why NAME] SCENE...\n");
        return 2;
    }
    // Nothing is started, but keep any save or cache a component might touch out of the player's folder.
    std::filesystem::path data = std::filesystem::temp_directory_path() / "hush_levelcheck";
    Application::SetDataDir(data);
    RegisterAllClasses();
    // Scene loads log what components say on waking; only their warnings and errors concern a level.
    Log::SetEcho(false);
    int failed = 0;
    for (const std::string& scene : scenes) {
        Engine engine;
        engine.AddSystem(std::make_unique<PhysicsWorld>());
        auto t0 = std::chrono::steady_clock::now();
        Result<void> loaded = engine.LoadSceneNow(scene);
        if (!loaded) {
            std::fprintf(stderr, "hush_levelcheck: scene '%s' does not load: %s\n", scene.c_str(),
                         loaded.error().c_str());
            return 2;
        }
        LevelCheckReport report = CheckLevel(engine, options);
        for (const LogEntry& e : Log::Entries())
            if (e.level != LogLevel::Info) std::fprintf(stderr, "%s: while loading: %s\n", scene.c_str(), e.text.c_str());
        Log::Clear();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        for (const std::string& f : report.failures) std::printf("%s: %s\n", scene.c_str(), f.c_str());
        if (!options.explain.empty()) {
            if (report.route.empty())
                std::printf("%s: no route to '%s'\n", scene.c_str(), options.explain.c_str());
            for (const std::string& step : report.route)
                std::printf("%s: route to '%s': %s\n", scene.c_str(), options.explain.c_str(), step.c_str());
        }
        std::printf("%s: %s (%d places walked, %d things to reach, %.0f ms)\n", scene.c_str(),
                    report.passed() ? "passed" : "FAILED", report.nodes, report.targets, ms);
        if (!report.passed()) ++failed;
    }
    return failed ? 1 : 0;
}
