// The `hush` binary: parses the command line, builds the engine and runs the game, a scenario file or a
// screenshot. Exit codes: 0 success, 1 a failed scenario expectation or a run-time failure, 2 bad usage or
// a scenario script error.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hush;

namespace {

// The start-up chain begins with the notice screen; until the menu scenes exist the house is the start.
std::string StartScene(const Engine& engine, const LaunchOptions& options) {
    if (!options.scene.empty()) return options.scene;
    for (const char* name : {"health", "main", "game"})
        if (engine.SceneExists(name)) return name;
    return "health";
}

int RunHeadless(Engine& engine, const LaunchOptions& options) {
    for (int frame = 0; !Application::quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        engine.Frame(1.0f / 60.0f);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    Result<LaunchOptions> parsed = ParseCommandLine(args);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return 2;
    }
    const LaunchOptions& options = parsed.value();
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hush %s\n", Application::version().c_str());
        return 0;
    }

    if (Result<void> configured = ConfigureApplication(options); !configured) {
        std::fprintf(stderr, "%s\n", configured.error().c_str());
        return 2;
    }
    RegisterAllClasses();
    Engine engine;
    InstallSystems(engine, options);

    if (!options.script.empty()) {
        ScenarioRunner runner(engine, std::cout);
        AddInputCommands(runner);
        return runner.RunFile(options.script);
    }

    std::string scene = StartScene(engine, options);
    if (!engine.SceneExists(scene)) {
        std::fprintf(stderr, "hush: --scene: there is no scene \"%s\" in %s\n", scene.c_str(),
                     engine.assets().root().c_str());
        return 2;
    }
    Result<void> loaded = engine.LoadSceneNow(scene);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error().c_str());
        return 1;
    }
    if (options.headless) return RunHeadless(engine, options);
    std::fprintf(stderr, "hush: this build has no window yet; run with --headless or --script\n");
    return 1;
}
