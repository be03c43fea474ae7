// hush_soak: plays a level scene headless for a stretch of game time with random input (walking, looking,
// taps anywhere on the screen, keys, the active menu buttons, now and then a reload of the level) as fast
// as the machine allows, and checks that memory stays flat once the level is warm.
//   hush_soak --scene game --seconds 3600 [--seed N] [--data-dir DIR] [--growth-mib M]
// Exit 0 when memory stayed flat, 1 when it grew, 2 on bad usage or a scene that does not load. A crash is
// a crash: the test runner sees the signal.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "state/VariblesGlobal.h"

using namespace hush;

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Options {
    std::string scene = "game";
    double seconds = 3600;
    unsigned seed = 1;
    std::string dataDir;
    double growthMiB = 24;  // allowed growth over the warm baseline: the allocator's slack, not a leak
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        try {
            if (a == "--scene") o.scene = v;
            else if (a == "--seconds") o.seconds = std::stod(v);
            else if (a == "--seed") o.seed = static_cast<unsigned>(std::stoul(v));
            else if (a == "--data-dir") o.dataDir = v;
            else if (a == "--growth-mib") o.growthMiB = std::stod(v);
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.seconds > 0 && !o.scene.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseArgs(argc, argv, opt)) {
        std::fprintf(stderr, "usage: hush_soak --scene NAME --seconds S [--seed N] [--data-dir DIR] [--growth-mib M]\n");
        return 2;
    }
    LaunchOptions launch;
    launch.headless = true;
    launch.seed = opt.seed;
    launch.dataDir = opt.dataDir;
    Result<InstanceLock> lock = LockDataFolder(launch);
    if (!lock) {
        std::fprintf(stderr, "hush_soak: %s\n", lock.error().c_str());
        return 2;
    }
    if (Result<void> configured = ConfigureApplication(launch); !configured) {
        std::fprintf(stderr, "hush_soak: %s\n", configured.error().c_str());
        return 2;
    }
    Log::SetEcho(false);
    RegisterAllClasses();
    Engine engine;
    InstallSystems(engine, launch);
    if (Result<void> loaded = engine.LoadSceneNow(opt.scene); !loaded) {
        std::fprintf(stderr, "hush_soak: %s\n", loaded.error().c_str());
        return 2;
    }
    input::InputSystem& input = input::InputSystem::Of(engine);

    std::mt19937 random(opt.seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    auto between = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    const char* kKeys[] = {"E", "Space", "Escape", "W", "Left Shift"};

    constexpr float kDt = 1.0f / 60.0f;
    const long frames = static_cast<long>(opt.seconds * 60.0);
    const long warmFrame = std::max<long>(frames / 10, 60 * 60);  // the first tenth, at least a minute
    long taps = 0, clicks = 0, reloads = 0, keys = 0;
    double baseline = 0, peak = 0;
    bool fingerDown = false;
    std::vector<ui::Button*> buttons;
    std::vector<std::string> errors;
    const auto started = std::chrono::steady_clock::now();

    for (long f = 0; f < frames; ++f) {
        if (chance(1.0 / 60)) input.SetScriptedMove({between(-1, 1), between(-1, 1)});
        if (chance(0.2)) input.InjectLook({between(-40, 40), between(-20, 20)});
        if (fingerDown && chance(0.3)) {
            input.TouchUp(0);
            fingerDown = false;
        } else if (!fingerDown && chance(1.0 / 30)) {
            input.TouchDown(0, {between(0, 1920), between(0, 1080)});
            fingerDown = true;
            ++taps;
        }
        if (chance(1.0 / 120)) {
            input.PressKey(kKeys[random() % std::size(kKeys)]);
            ++keys;
        }
        if (chance(1.0 / 300)) {
            buttons.clear();
            for (const auto& o : engine.objects())
                if (o->activeInHierarchy())
                    if (ui::Button* b = o->GetComponent<ui::Button>(); b && b->interactable) buttons.push_back(b);
            if (!buttons.empty() && buttons[random() % buttons.size()]->Click()) ++clicks;
        }
        // Every five minutes of play, or when play has left the level (a death, a menu), start it again.
        // Each start on another difficulty (0 Ghost .. 3 Easy), so every way the hunters behave is played.
        if (f > 0 && (f % (5 * 60 * 60) == 0 || (engine.activeSceneName() != opt.scene && chance(1.0 / 600)))) {
            VariblesGlobal::GameMode = static_cast<int>(random() % 4);
            engine.LoadScene(opt.scene);
            ++reloads;
        }
        engine.Frame(kDt);
        for (const LogEntry& e : Log::Entries())
            if (e.level == LogLevel::Error && errors.size() < 5) errors.push_back(e.text);
        Log::Clear();
        if (f % 3600 == 0 || f == frames - 1) {
            const double rss = ResidentMiB();
            if (f == warmFrame - warmFrame % 3600) baseline = rss;
            if (f > warmFrame) peak = std::max(peak, rss);
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double end = ResidentMiB();
    if (baseline == 0) baseline = end;
    peak = std::max(peak, end);
    std::printf("soak %s: %.0f s of game time in %.1f s (%.0fx real time), %ld frames, %ld taps, %ld keys, "
                "%ld button clicks, %ld reloads; resident memory warm %.1f MiB, peak %.1f MiB, end %.1f MiB\n",
                opt.scene.c_str(), opt.seconds, wall, opt.seconds / wall, frames, taps, keys, clicks, reloads,
                baseline, peak, end);
    for (const std::string& e : errors) std::printf("  logged error: %s\n", Abbreviate(e, 200).c_str());
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine, so resident memory climbs by design; the plain build
    // judges memory, this one judges everything else.
    const bool judgeMemory = false;
#else
    const bool judgeMemory = true;
#endif
    if (judgeMemory && peak > baseline + opt.growthMiB) {
        std::printf("soak %s: FAILED, memory grew %.1f MiB after warming up (allowed %.1f)\n", opt.scene.c_str(),
                    peak - baseline, opt.growthMiB);
        return 1;
    }
    return 0;
}
