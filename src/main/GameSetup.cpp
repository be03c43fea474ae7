#include "main/GameSetup.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "antagonists/AntagonistsBehaviours.h"
#include "main/BotCommands.h"
#include "main/ScenarioRunner.h"
#include "menus/GameSettings.h"
#include "menus/LangOnFirstUse.h"
#include "menus/MenusBehaviours.h"
#include "platform/app/Application.h"
#include "platform/app/DataFolders.h"
#include "platform/app/Preferences.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerBehaviours.h"
#include "publisher/IcoPresent.h"
#include "publisher/PublisherBehaviours.h"
#include "publisher/StandInHost.h"
#include "state/StateBehaviours.h"
#include "world/WorldBehaviours.h"

namespace hush {

namespace {
// The scenario runner's screen: the reference canvas size, so pixel positions in scripts are stable.
constexpr Vector2 kScenarioScreen{1920, 1080};
}  // namespace

// Engine components come first, then the game's own behaviours. The scenario runner looks up the
// classes named in a script in the registry, so a class left out here could not be named there.
void RegisterAllClasses() {
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterAudioComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    ui::RegisterUiComponents();
    RegisterStateBehaviours();
    RegisterMenusBehaviours();
    RegisterPublisherBehaviours();
    RegisterPlayerBehaviours();
    RegisterAntagonistsBehaviours();
    RegisterWorldBehaviours();
}

// Expects an engine without these systems. The order is: add the systems, connect taps to the
// world, then apply saved settings, which need something to act on.
void InstallSystems(Engine& engine, const LaunchOptions& options) {
    engine.AddSceneAlias("Main", "main");  // the difficulty screen's way home names the menu "Main"
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    // The engine takes ownership; the returned reference serves to set the cache folder and the
    // agent size before a scene is loaded.
    NavWorld& nav = engine.AddSystem(std::make_unique<NavWorld>());
    nav.cacheFolder = Application::cachePath() / "navcache";
    // The hunters keep 0.2 m from walls: the house's doorways (the living room's, beside the grandfather's
    // chair) leave less than a wider agent needs.
    nav.settings.agentRadius = 0.2f;
    engine.AddSystem(std::make_unique<AudioSystem>(options.headless ? AudioMode::Headless : AudioMode::Auto));
    ui::EventSystem& events = ui::EventSystem::Of(engine);
    input::InputSystem& input = input::InputSystem::Of(engine);
    if (options.headless) {
        // Both layers get the same size, so a pixel named in a script means the same point to the
        // UI and to the input system.
        events.SetScreenSize(kScenarioScreen);
        input.SetScreenSize(kScenarioScreen);
    }
    // A pointer that no UI element takes lands on the first collider along the active camera's ray; the
    // invisible volumes on the "Ignore Raycast" layer (zones, hints) do not catch taps.
    input.SetWorldPicker([&engine](Vector2 pixel, Vector2 screenSize) -> GameObject* {
        // Looked up on each pick, since a scene change can replace the camera. Without one the tap
        // hits nothing. The engine is captured by reference, so the picker must not be called once
        // the engine is gone.
        Camera* camera = Camera::Main(engine);
        if (!camera) return nullptr;
        Ray ray = camera->ScreenPointToRay(pixel, screenSize);
        RaycastHit hit;
        bool found = Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, Physics::DefaultRaycastLayers);
        return found ? hit.object : nullptr;
    });
    // A saved text that does not parse costs a warning and leaves the input settings as they were;
    // the start goes on.
    if (std::string saved = PlayerPrefs::GetString("InputSettings"); !saved.empty()) {
        Result<input::InputSettings> settings = input::InputSettings::FromJson(saved);
        if (settings) input.SetSettings(settings.value());
        else Log::Warning("preference InputSettings ignored: " + settings.error());
    }
    GameSettings::ApplyAll(engine);
}

void AddInputCommands(ScenarioRunner& runner) {
    auto input = [](ScenarioRunner& r) -> input::InputSystem& { return input::InputSystem::Of(r.engine()); };
    // Wants exactly n arguments and room for n floats in out. On false, out may be partly filled.
    auto numbers = [](const ScenarioLine& l, size_t n, float* out) {
        if (l.args.size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (!ScenarioRunner::ParseFloat(l.args[i], out[i])) return false;
        return true;
    };
    // One scripted finger per runner; `touch` while it is down moves it.
    auto fingerDown = std::make_shared<bool>(false);
    // touch and untouch each hold a copy of the shared pointer, so they see one flag, and it
    // outlives this function. "touch 100 200", "touch 300 200", "untouch" press, drag and lift
    // over three frames, as each ends with a step.
    runner.AddCommand("touch", [=](ScenarioRunner& r, const ScenarioLine& l) {
        float p[2];
        if (!numbers(l, 2, p)) return r.ScriptError(l, "usage: touch X Y (screen pixels, top-left origin)");
        if (*fingerDown) input(r).TouchMove(0, {p[0], p[1]});
        else input(r).TouchDown(0, {p[0], p[1]});
        *fingerDown = true;
        r.Step();
        return StepOutcome::Ok;
    });
    runner.AddCommand("untouch", [=](ScenarioRunner& r, const ScenarioLine& l) {
        if (!l.args.empty()) return r.ScriptError(l, "usage: untouch");
        if (!*fingerDown) return r.ScriptError(l, "untouch: no touch is down");
        input(r).TouchUp(0);
        *fingerDown = false;
        r.Step();
        return StepOutcome::Ok;
    });
    runner.AddCommand("joystick", [=](ScenarioRunner& r, const ScenarioLine& l) {
        float p[2];
        if (!numbers(l, 2, p) || p[0] < -1 || p[0] > 1 || p[1] < -1 || p[1] > 1)
            return r.ScriptError(l, "usage: joystick X Y (each in -1..1)");
        // No frame runs here, unlike touch and look: the script has to follow with frames or wait
        // to give the move time to act.
        input(r).SetScriptedMove({p[0], p[1]});
        return StepOutcome::Ok;
    });
    runner.AddCommand("look", [=](ScenarioRunner& r, const ScenarioLine& l) {
        float p[2];
        if (!numbers(l, 2, p)) return r.ScriptError(l, "usage: look DX DY (pixels)");
        input(r).InjectLook({p[0], p[1]});
        r.Step();
        return StepOutcome::Ok;
    });
    runner.AddCommand("key", [=](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() != 1) return r.ScriptError(l, "usage: key NAME");
        if (!input::InputSystem::IsKeyName(l.args[0].text))
            return r.ScriptError(l, "key: \"" + Abbreviate(l.args[0].text) + "\" is not a key name (Delete, Escape, A, ...)");
        input(r).PressKey(l.args[0].text);
        r.Step();
        return StepOutcome::Ok;
    });
    // The stand-in host's answers from here on, as its command-line flags set them at start-up.
    runner.AddCommand("host", [](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() != 2) return r.ScriptError(l, "usage: host channel NAME | age N | rewards yes|no | watch yes|no");
        // The cast gives null both when there is no host and when the current one is of another
        // kind.
        auto* host = dynamic_cast<StandInHost*>(CurrentHostActivity());
        if (!host) return r.ScriptError(l, "host: there is no stand-in host");
        // Reuses the command line's parser: "host age 12" becomes {"host-age", "12"}, the same
        // form ParseCommandLine stores. Just the named option is copied from the result, because
        // copying the whole would also overwrite the other three.
        Result<HostOptions> parsed = ParseHostOptions({{"host-" + l.args[0].text, l.args[1].text}});
        if (!parsed) return r.ScriptError(l, parsed.error());
        const HostOptions& o = parsed.value();
        const std::string& what = l.args[0].text;
        if (what == "channel") host->options().channel = o.channel;
        else if (what == "age") host->options().age = o.age;
        else if (what == "rewards") host->options().rewardsAvailable = o.rewardsAvailable;
        else host->options().watchVideos = o.watchVideos;
        return StepOutcome::Ok;
    });
    // A scripted pad: `pad south` presses and releases a button over two frames.
    runner.AddCommand("pad", [=](ScenarioRunner& r, const ScenarioLine& l) {
        static const std::pair<const char*, SDL_GameControllerButton> kButtons[] = {
            {"south", SDL_CONTROLLER_BUTTON_A},       {"east", SDL_CONTROLLER_BUTTON_B},
            {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
            {"start", SDL_CONTROLLER_BUTTON_START},   {"back", SDL_CONTROLLER_BUTTON_BACK},
            {"north", SDL_CONTROLLER_BUTTON_Y},       {"west", SDL_CONTROLLER_BUTTON_X}};
        // The id of the scripted pad. It is added on the first use and found again by later pad
        // commands.
        constexpr int kPad = 1000;
        // Starting at the end makes a wrong number of arguments and an unknown name fall into the
        // same usage error.
        const auto* found = std::end(kButtons);
        if (l.args.size() == 1)
            found = std::find_if(std::begin(kButtons), std::end(kButtons),
                                 [&](const auto& b) { return l.args[0].text == b.first; });
        if (found == std::end(kButtons)) return r.ScriptError(l, "usage: pad south|east|north|west|up|down|left|right|start|back");
        if (!input(r).HasGamepad(kPad)) input(r).AddVirtualGamepad(kPad);
        input(r).GamepadButton(kPad, found->second, true);
        // Without this step the press and the release would fall into the same frame.
        r.Step();
        input(r).GamepadButton(kPad, found->second, false);
        r.Step();
        return StepOutcome::Ok;
    });
    // `screenshot FILE` renders the scene as it stands (1280 x 720, one frame) to a PNG: a look at a state
    // a scenario reached.
    runner.AddCommand("screenshot", [](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() != 1) return r.ScriptError(l, "usage: screenshot FILE");
        // A capture that fails counts as a failure and the script goes on; a wrong argument count
        // stops it.
        Result<void> shot = CaptureScreenshot(r.engine(), l.args[0].text, 1280, 720, 1);
        if (!shot) return r.Fail(l, "screenshot: " + shot.error());
        return StepOutcome::Ok;
    });
    // Calls the button directly, with no screen position or pointer event involved. A missing
    // object or button is a script error, while a button that refuses the click is a failed check.
    runner.AddCommand("click", [](ScenarioRunner& r, const ScenarioLine& l) {
        if (l.args.size() != 1) return r.ScriptError(l, "usage: click NAME");
        GameObject* o = r.engine().Find(l.args[0].text);
        if (!o) return r.ScriptError(l, "no active object \"" + l.args[0].text + "\"");
        ui::Button* button = o->GetComponent<ui::Button>();
        if (!button) return r.ScriptError(l, "object \"" + l.args[0].text + "\" has no button");
        if (!button->Click()) return r.Fail(l, "click \"" + l.args[0].text + "\": the button is not interactable");
        return StepOutcome::Ok;
    });
    // Comes last because a later registration of a name wins: the bot's own frames and wait take
    // the place of the runner's.
    AddBotCommands(runner);
}

// Sets the folder itself, so it does not depend on ConfigureApplication having run. Asking for the
// path before setting it would lock the default folder. The caller owns the returned lock.
Result<InstanceLock> LockDataFolder(const LaunchOptions& options) {
    if (!options.dataDir.empty()) Application::SetDataDir(options.dataDir);
    return InstanceLock::Acquire(Application::persistentDataPath());
}

Result<void> ConfigureApplication(const LaunchOptions& options) {
    if (!options.language.empty()) Application::SetLanguageOverride(options.language);
    if (!options.dataDir.empty()) Application::SetDataDir(options.dataDir);
    if (options.seed) Random::Seed(*options.seed);
    // A bad host flag returns before files are moved or preferences opened, though language, data
    // folder and seed are already set by then.
    Result<HostOptions> host = ParseHostOptions(options.hostOptions);
    if (!host) return Error{host.error()};
    ConfigureHost(host.value());
    // Scenario runs never reach out to the network on their own.
    if (options.presentUrl) IcoPresent::addressOverride = *options.presentUrl;
    else if (!options.script.empty()) IcoPresent::addressOverride = "";
    // Old files are moved just for the default folders; a folder named with --data-dir is left as
    // it is. The move comes before the preferences are opened, so that moved files are in place
    // first.
    if (options.dataDir.empty()) {
        const DataFolders folders{Application::configPath(), Application::persistentDataPath(), Application::cachePath()};
        for (const std::string& line : MoveOldFiles(folders)) Log::Info(line);
    }
    Preferences::Global().Open(Application::configPath() / "prefs.json");
    SetLangOnFirstUse();  // before any scene, whichever comes first
    return {};
}

}  // namespace hush
