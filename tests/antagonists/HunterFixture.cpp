/*
 * Builds a small world in which the two hunters can be tested. The constructor registers the
 * component types, adds the navigation system, fills the test's asset folder and resets shared
 * globals; a test may then change one, such as GameMode, before it calls LoadHunters. That method
 * writes the scene as JSON text, hands it to LoadRig and runs one frame, so the hunters have had
 * their first update when the test goes on.
 */
#include "HunterFixture.h"

#include <filesystem>
#include <sstream>

#include "antagonists/AntagonistsBehaviours.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/core/Random.h"
#include "publisher/Constant.h"
#include "publisher/StandInHost.h"
#include "state/VariblesGlobal.h"

namespace hush::test {

namespace {
namespace fs = std::filesystem;

std::string Vec(Vector3 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

// A sound resource that goes by itself, as the real ones do.
std::string Sound(const char* name) {
    // The half-second timer keeps sounds from piling up in tests that land hundreds of blows.
    return std::string(R"({"objects": [{"name": ")") + name + R"(", "components": [{"type": "Destroy", "DestroyTimer": 0.5}]}]})";
}
}  // namespace

HunterFixture::HunterFixture() {
    RegisterRenderComponents();
    RegisterNavComponents();
    RegisterAntagonistsBehaviours();
    engine().AddSystem(std::make_unique<NavWorld>());
    const fs::path real = Assets::DefaultRoot() / "prefabs";
    for (const char* dir : {"Hunters", "Level"})
        fs::copy(real / dir, assetsRoot() / "prefabs" / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // copy_file does not create directories, so the UI folder must already exist in the test's
    // assets. A missing source file throws here, before a test body runs.
    for (const char* ui : {"RevivePanel", "FailPanel", "icoShowMe", "PanelDeath", "PanelSafeZone"})
        fs::copy_file(real / "UI" / (std::string(ui) + ".json"), assetsRoot() / "prefabs" / "UI" / (std::string(ui) + ".json"),
                      fs::copy_options::overwrite_existing);
    for (const char* s : {"sound/kickSound", "sound/deadman", "soundHuman/SoundGrannyLaught2", "soundHuman/SoundGrannyLaught1",
                          "soundHuman/SoundGrandpaLaught1", "Sound/SoundCabinet"})
        WritePrefab(s, Sound("Sound"));
    WritePrefab("UI/IcoCamera", R"({"objects": [{"name": "IcoCamera", "rect": {}, "image": {}}]})");
    using VG = VariblesGlobal;
    // These statics outlive a single test in the same process, so they are set back here to keep
    // one test's catch or mode out of the next. A BadEndNumber of -1 stands for no ending
    // requested.
    VG::GameMode = 1;
    VG::MaSee = VG::PaSee = 0;
    VG::Death = 0;
    VG::BadEndNumber = -1;
    VG::Camera01 = 0;
    VG::PauseGame = false;
    VG::SpeedKick = 350;
    HumanPa::CameraPosition = true;
    HumanPa::State2 = 0;
    Random::Seed(7);
}

std::string HunterFixture::Wall(std::string_view name, Vector3 position, Vector3 size) {
    // The position is the middle of the box: a wall 3 high at y = 1.5 stands on the floor. The
    // text has no comma at its ends, so callers join several objects themselves.
    return std::string(R"({"name": ")") + std::string(name) + R"(", "position": )" + Vec(position) +
           R"(, "collider": {"size": )" + Vec(size) + "}}";
}

void HunterFixture::LoadHunters(Vector3 player, bool grandma, bool grandpa, std::string_view extra,
                                const std::string& sceneName, bool rewards) {
    HostOptions host;
    host.rewardsAvailable = rewards;
    ConfigureHost(host);
    std::ostringstream s;
    s << R"({"name": "NavFloor", "position": [0, -0.5, 0], "collider": {"size": [60, 1, 60]}, "navSurface": {}},
  {"name": "SpawnPoint", "position": )" << Vec(kSpawn) << R"(},
  {"name": "RewardNode", "components": [{"type": "RewardNode"}]},
  {"name": "IcoSkullText", "parent": "Canvas", "rect": {}, "text": {"text": "0"}},
  {"name": "RevivePanel", "prefab": "UI/RevivePanel", "parent": "Canvas", "components": [{"type": "GameOver", "FailPanel": "FailPanel"}]},
  {"name": "FailPanel", "prefab": "UI/FailPanel", "parent": "Canvas", "components": [{"type": "GameOver", "FailPanel": "FailPanel"}]},
  {"name": "table45", "position": [20, 0, 20]}, {"name": "ChairMainRoom", "position": [-20, 0, 20]},
  {"name": "pumpkin371", "position": [20, 0, -20]}, {"name": "kitchenFridge", "position": [-20, 0, -20]},
  {"name": "sideTable_4", "position": [0, 0, 25]})";
    if (grandma)
        s << R"(,
  {"name": "GrandMA", "prefab": "Hunters/GrandMA", "position": )" << Vec(kMaStart)
          << R"(, "components": [{"type": "HumanMa", "RevivePanel": "RevivePanel", "FailPanel": "FailPanel"}]})";
    if (grandpa)
        s << R"(,
  {"name": "PosGrandPA", "position": )" << Vec(kPaHome) << R"(},
  {"name": "GrandPA", "prefab": "Hunters/GrandPA", "position": )" << Vec(kPaHome) << R"(, "components": [{"type": "HumanPa"}]})";
    // The comma is added here, so extra must not begin or end with one. An empty extra is skipped
    // because a trailing comma would spoil the JSON list.
    if (!extra.empty()) s << ",\n  " << extra;
    LoadRig(s.str(), player, sceneName);
    // The rig's bridge answers in test mode; a run with rewarded videos talks to the stand-in host.
    if (rewards) Get("Constant").GetComponent<Constant>()->isTest = false;
    RunFrames(1);
}

}  // namespace hush::test
