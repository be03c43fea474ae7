// The `hush` binary: parses the command line, builds the engine and runs the game, a scenario file or a
// screenshot. Exit codes: 0 success, 1 a failed scenario expectation or a run-time failure, 2 bad usage or
// a scenario script error.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "main/ScenarioRunner.h"
#include "main/StartScene.h"
#include "menus/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/EventSystem.h"

using namespace hush;

namespace {

// An empty scene option counts as not given, so the run begins at "health"; main checks that the
// result exists before loading it.
std::string StartScene(const LaunchOptions& options) { return options.scene.empty() ? FirstScene() : options.scene; }

// Steps are a fixed 1/60 s with no sleeping, so 120 frames give two seconds of game time however
// fast the machine is. Without a frame limit the loop ends only when the application asks to quit.
int RunHeadless(Engine& engine, const LaunchOptions& options) {
    for (int frame = 0; !Application::quitRequested(); ++frame) {
        // Tested before the frame runs, so a limit of N gives exactly N frames and a limit of 0
        // gives none.
        if (options.frames && frame >= *options.frames) break;
        engine.Frame(1.0f / 60.0f);
    }
    return 0;
}

int RunWindowed(Engine& engine, const LaunchOptions& options) {
    // The window opens as it was left (size, place, display, mode) unless flags say otherwise.
    WindowOptions wo;
    wo.width = PlayerPrefs::GetInt("WindowWidth", wo.width);
    wo.height = PlayerPrefs::GetInt("WindowHeight", wo.height);
    wo.positioned = PlayerPrefs::HasKey("WindowX") && PlayerPrefs::HasKey("WindowY");
    wo.x = PlayerPrefs::GetInt("WindowX", 0);
    wo.y = PlayerPrefs::GetInt("WindowY", 0);
    wo.display = PlayerPrefs::GetInt("WindowDisplay", 0);
    // Without a saved WindowMode the Fullscreen key decides, and a nonzero value there gives 1,
    // borderless. Any mode other than 1 or 2 ends up windowed. The mode is saved at exit as the
    // enum's integer value, so the enumerators must keep matching these numbers.
    const int savedMode = PlayerPrefs::GetInt("WindowMode", PlayerPrefs::GetInt("Fullscreen", 0) != 0 ? 1 : 0);
    wo.mode = savedMode == 1 ? WindowMode::Borderless : savedMode == 2 ? WindowMode::Fullscreen : WindowMode::Windowed;
    wo.vsync = PlayerPrefs::GetInt("Vsync", 1) != 0;
    // One bad dimension resets both: a saved 0x900 becomes 1280x720, not 1280x900. This runs
    // before the flags, which can still replace either side.
    if (wo.width < 1 || wo.height < 1) wo.width = 1280, wo.height = 720;
    // A size flag also drops the saved position. Width alone keeps the saved height.
    if (options.width) wo.width = *options.width, wo.positioned = false;
    if (options.height) wo.height = *options.height, wo.positioned = false;
    // The option has three states: when absent, the saved mode stands; when present, it forces
    // borderless or windowed.
    if (options.fullscreen) wo.mode = *options.fullscreen ? WindowMode::Borderless : WindowMode::Windowed;
    auto window = Window::Create(wo);
    if (!window) {
        std::fprintf(stderr, "hush: no window: %s (try --headless)\n", window.error().c_str());
        return 1;
    }
    Window& w = *window.value();
    w.pauseOnFocusLoss = PlayerPrefs::GetInt("PauseOnFocusLoss", 1) != 0;
    RenderSystem& renderer = RenderSystem::Of(engine);
    renderer.SetWindow(&w);
    renderer.brightness = std::clamp(PlayerPrefs::GetFloat("Brightness", 1.0f), 0.5f, 2.0f);
    renderer.renderScale = PlayerPrefs::GetFloat("RenderScale", 0.0f);  // 0: chosen for the driver
    input::InputSystem& input = input::InputSystem::Of(engine);
    ui::EventSystem& events = ui::EventSystem::Of(engine);
    input.OpenDevices();
    GameSettings::ApplyAll(engine);  // the player's saved mix, view and picture over the defaults above

    using Clock = std::chrono::steady_clock;
    // Started after the devices and settings are set up, so that time is not counted in the first
    // step.
    Clock::time_point last = Clock::now();
    while (!Application::quitRequested()) {
        w.PollEvents([&](const SDL_Event& e) { input.HandleEvent(e); });
        // Checked straight after polling, so closing the window does not run one more frame.
        if (w.quitRequested()) break;
        Clock::time_point now = Clock::now();
        // A long stall (a dragged window, a breakpoint) must not become one huge step.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        // Updated before the pause check, so time spent paused is dropped and the first step after
        // resuming covers only the last wait, about 50 ms.
        last = now;
        if (w.ShouldPause()) {
            SDL_Delay(50);
            continue;
        }
        // Passed on every frame because the drawable can change size while running; input and UI
        // get the same size before the frame that uses it.
        input.SetScreenSize(w.drawableSize(), w.pixelsPerPoint());
        events.SetScreenSize(w.drawableSize());
        engine.Frame(dt);
        w.SwapBuffers();
    }
    const WindowPlacement place = w.placement();
    PlayerPrefs::SetInt("WindowWidth", place.width);
    PlayerPrefs::SetInt("WindowHeight", place.height);
    PlayerPrefs::SetInt("WindowX", place.x);
    PlayerPrefs::SetInt("WindowY", place.y);
    PlayerPrefs::SetInt("WindowDisplay", place.display);
    PlayerPrefs::SetInt("WindowMode", static_cast<int>(w.mode()));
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
    // Help and version return before the data folder is locked, so they work while another copy is
    // running.
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hush %s\nassets: %s\n", Application::version().c_str(), Assets::DefaultRoot().c_str());
        return 0;
    }

    // One copy of the game writes to a data folder at a time; the lock goes with the process.
    Result<InstanceLock> lock = LockDataFolder(options);
    if (!lock) {
        std::fprintf(stderr, "hush: %s\n", lock.error().c_str());
        // Only an interactive start shows the box; in a scripted, headless or screenshot run it
        // would wait for someone to dismiss it.
        if (!options.headless && options.script.empty() && options.screenshot.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Hush", "Hush is already running.", nullptr);
        return 1;
    }
    if (Result<void> configured = ConfigureApplication(options); !configured) {
        std::fprintf(stderr, "%s\n", configured.error().c_str());
        return 2;
    }
    RegisterAllClasses();
    Engine engine;
    InstallSystems(engine, options);

    // A script takes precedence over the scene, screenshot and headless options, as this branch
    // always returns. No scene is loaded here, so the script has to start one itself.
    if (!options.script.empty()) {
        // A script opens no program outside the game: an address a button opens is logged for expect-log.
        Application::SetUrlOpener([](const std::string& url) {
            Log::Info("OpenURL: " + url);
            return true;
        });
        ScenarioRunner runner(engine, std::cout);
        // Must come before RunFile, since a command missing from the table is a script error.
        AddInputCommands(runner);
        // Declared outside the block below so the window lives until RunFile returns; the renderer
        // and the frame hook hold only raw pointers to it.
        std::unique_ptr<Window> watchWindow;
        if (options.watch) {
            WindowOptions wo;
            wo.width = options.width.value_or(1280);
            wo.height = options.height.value_or(720);
            auto window = Window::Create(wo);
            if (!window) {
                std::fprintf(stderr, "hush: --watch: no window: %s\n", window.error().c_str());
                return 1;
            }
            watchWindow = std::move(window.value());
            RenderSystem::Of(engine).SetWindow(watchWindow.get());
            // Each scripted frame is shown and held to 1/60 s of real time; closing the window lets the
            // rest of the run go on unseen at full speed.
            using Clock = std::chrono::steady_clock;
            // The deadline is shared because the hook is a const lambda stored in a copyable
            // std::function; every copy then advances the same time point.
            auto next = std::make_shared<Clock::time_point>(Clock::now());
            runner.SetFrameHook([&engine, w = watchWindow.get(), next] {
                if (w->quitRequested()) return;
                // Events are polled to keep the window responsive and notice a close, but
                // discarded so that real input cannot disturb the script.
                w->PollEvents([](const SDL_Event&) {});
                w->SwapBuffers();
                *next += std::chrono::microseconds(16667);
                // Deadlines advance from the previous deadline, not from now, so a slow frame is
                // made up: after one of 30 ms, the next still ends at about 33.3 ms. A deadline
                // already past does not wait.
                std::this_thread::sleep_until(*next);
                // Detaches the renderer once, in the frame that saw the close; later calls return
                // at the top of the hook.
                if (w->quitRequested()) RenderSystem::Of(engine).SetWindow(nullptr);
            });
        }
        return runner.RunFile(options.script);
    }

    std::string scene = StartScene(options);
    // Checked apart from loading so that a mistyped name exits with 2, as bad usage, while a scene
    // that exists but fails to load exits with 1.
    if (!engine.SceneExists(scene)) {
        std::fprintf(stderr, "hush: --scene: there is no scene \"%s\" in %s\n", Abbreviate(scene).c_str(),
                     engine.assets().root().c_str());
        return 2;
    }
    Result<void> loaded = engine.LoadSceneNow(scene);
    if (!loaded) {
        std::fprintf(stderr, "%s\n", loaded.error().c_str());
        return 1;
    }
    if (!options.screenshot.empty()) {
        int width = options.width.value_or(1280), height = options.height.value_or(720);
        // Without a frame count, 60 is passed. This branch comes before the headless one, so
        // giving both options still takes the screenshot.
        Result<void> shot = CaptureScreenshot(engine, options.screenshot, width, height, options.frames.value_or(60));
        if (!shot) {
            std::fprintf(stderr, "hush: --screenshot: %s\n", shot.error().c_str());
            return 1;
        }
        return 0;
    }
    if (options.headless) return RunHeadless(engine, options);
    return RunWindowed(engine, options);
}
