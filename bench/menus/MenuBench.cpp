// Costs of the menus: building the main menu scene (every return to the menu pays it), an idle headless frame
// of the menu with the keyboard focus drawn, and one focus step (it looks for the reachable buttons).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "menus/MenuFocus.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

namespace {

namespace fs = std::filesystem;

// Sets up a headless engine showing the main menu, over a throwaway data folder, for three
// benchmarks that reload the scene, run frames or move the focus. Each benchmark builds its own
// fixture before its loop, so that setup stays out of the figures. The data folder is chosen
// before the language preference is written, and the systems are installed before the scene loads.
class Menu {
public:
    Menu() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("hush-menu-bench-" + std::to_string(rd()));
        hush::Application::SetDataDir(dir_);
        hush::Log::SetEcho(false);
        hush::PlayerPrefs::SetString("lang", "en");
        hush::RegisterAllClasses();
        hush::LaunchOptions headless;
        headless.headless = true;
        engine_ = std::make_unique<hush::Engine>();
        hush::InstallSystems(*engine_, headless);
        if (!engine_->LoadSceneNow("main").ok()) throw std::runtime_error("no main menu");
        engine_->RunFrames(2);
    }
    ~Menu() {
        // The engine goes first, while its data folder still exists.
        engine_.reset();
        std::error_code ec;
        // With the error code, a failed removal is not thrown out of the destructor.
        fs::remove_all(dir_, ec);
    }
    hush::Engine& engine() { return *engine_; }

private:
    fs::path dir_;
    std::unique_ptr<hush::Engine> engine_;
};

void BM_LoadMainMenu(benchmark::State& state) {
    Menu menu;
    for (auto _ : state) {
        bool ok = menu.engine().LoadSceneNow("main").ok();
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_LoadMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFrameWithFocus(benchmark::State& state) {
    Menu menu;
    hush::input::InputSystem::Of(menu.engine()).PressKey("Down");
    menu.engine().RunFrames(2);
    for (auto _ : state) menu.engine().Frame(1.0f / 60.0f);
    // Checked after the loop: without a visible focus the figure would be for a different, cheaper
    // frame.
    if (!hush::MenuFocus::focusShown()) state.SkipWithError("the focus is not shown");
}
BENCHMARK(BM_MenuFrameWithFocus)->Unit(benchmark::kMicrosecond);

void BM_FocusStep(benchmark::State& state) {
    Menu menu;
    hush::MenuFocus* focus = hush::MenuFocus::Active();
    int i = 0;
    for (auto _ : state) {
        // Odd steps go right and even steps left, so the focus swings back and forth however many
        // iterations run.
        bool moved = focus->Move(++i % 2 ? hush::Vector2{1, 0} : hush::Vector2{-1, 0});
        benchmark::DoNotOptimize(moved);
    }
}
BENCHMARK(BM_FocusStep)->Unit(benchmark::kMicrosecond);

}  // namespace
