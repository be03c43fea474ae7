// A scene file, loaded the way the game loads a level: read, checked, committed (Awake, OnEnable, Start)
// and run for two frames with every game class registered and the headless systems installed. The
// shipped prefabs are there to be placed. A broken file is refused with its location; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "main/CommandLine.h"
#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"

using namespace hush;
namespace fs = std::filesystem;

namespace {
// One engine for the whole run, never destroyed: the render lists it unregisters from are statics that
// end before a static engine would (the game's engine lives in main and ends first).
Engine& TheEngine() {
    static Engine* engine = [] {
        const fs::path root = fuzz::ScratchDir() / "assets";
        const fs::path shipped = Assets::DefaultRoot();
        fs::create_directories(root / "scenes");
        for (const char* folder : {"prefabs", "rigs"})
            if (std::error_code ec; fs::exists(shipped / folder, ec)) fs::create_directory_symlink(shipped / folder, root / folder, ec);
        Application::SetDataDir(fuzz::ScratchDir() / "data");
        RegisterAllClasses();
        auto* e = new Engine(root);
        LaunchOptions options;
        options.headless = true;
        InstallSystems(*e, options);
        return e;
    }();
    return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Engine& engine = TheEngine();
    fuzz::WriteBytes(engine.assets().root() / "scenes" / "fuzz.json", {reinterpret_cast<const char*>(data), size});
    Result<void> loaded = engine.LoadSceneNow("fuzz");
    if (!loaded) {
        if (loaded.error().empty()) fuzz::Broken("a scene refused without a message");
        return 0;
    }
    engine.RunFrames(2);
    return 0;
}
