/*
 * Builds the stage that the world tests run on and drives it like a player would. The constructor
 * registers the component types, resets shared globals and copies the real prefabs into the test's
 * asset folder, all of which must be done before a scene is loaded. Stage then writes a scene
 * around the player, loads it and runs one frame. After that the tests send touches, let frames
 * pass and read back the info box or the engine's list of instantiated prefabs.
 */
#include "WorldFixture.h"

#include <filesystem>
#include <sstream>

#include "menus/MenusBehaviours.h"
#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerBehaviours.h"
#include "state/DisplayText.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"
#include "world/WorldBehaviours.h"

namespace hush::test {

namespace fs = std::filesystem;
using VG = VariblesGlobal;

WorldFixture::WorldFixture() {
    RegisterPhysicsComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    RegisterNavComponents();
    ui::RegisterUiComponents();
    RegisterStateBehaviours();
    RegisterMenusBehaviours();
    RegisterPlayerBehaviours();
    RegisterWorldBehaviours();
    engine().AddSystem(std::make_unique<PhysicsWorld>());
    ui::EventSystem::Of(engine());
    // Data goes under the test's own folder, apart from a real player's.
    Application::SetDataDir(assetsRoot() / "data");
    VariblesGlobalText::Rebuild("en", "English", "English");

    // These are statics that outlive a test, so leftovers would change the next one.
    VG::SelectObject.clear();
    VG::SelectObjectOld.clear();
    VG::PlayerHide = 0;
    VG::Ammo = 0;
    VG::PartPistol = 0;
    VG::Wrench = VG::Wrench2 = VG::Wrench3 = VG::Wrench4 = 0;
    VG::game2_Gvozdi = 0;
    VG::game2_OpenDoor = 0;
    VG::Camera01 = 0;
    VG::carKoleso = VG::carBenzin = 0;
    VG::Level = 0;
    VG::Achievement1 = 0;
    VG::CODEnumber.clear();
    VG::CODEnumberGenerate = "4711";
    VG::CODEnumberGenerateOpen = "CLOSE";

    const fs::path real = Assets::DefaultRoot() / "prefabs";
    // fs::copy throws if a folder is missing. Where file names ignore case, "Sound" and "sound"
    // are one folder copied twice, which overwriting permits.
    for (const char* dir : {"World", "Sound", "sound", "UI"})
        fs::copy(real / dir, assetsRoot() / "prefabs" / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* file : {"WallEmu", "BochkaEmu", "BoxEmu", "bullet"})
        fs::copy_file(real / (std::string(file) + ".json"), assetsRoot() / "prefabs" / (std::string(file) + ".json"),
                      fs::copy_options::overwrite_existing);
}

std::string WorldFixture::Vec(Vector3 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return s.str();
}

void WorldFixture::Stage(std::string_view extra, Vector3 player, const std::string& sceneName) {
    std::ostringstream s;
    s << R"({"objects": [
  {"name": "FPSController", "tag": "Player", "position": )" << Vec(player) << R"(},
  {"name": "Canvas", "canvas": {}})";
    // JSON allows no trailing comma, so it is written only when something follows.
    if (!extra.empty()) s << ",\n" << extra;
    s << "\n]}";
    LoadScene(s.str(), sceneName);
    // Timed tests therefore start one frame, 1/60 s, into the scene.
    RunFrames(1);
}

void WorldFixture::MovePlayer(Vector3 position) { Player().transform.SetPosition(position); }

void WorldFixture::Hold(float seconds) {
    // The small margin absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    double end = engine().time().time + seconds - 1e-6;
    while (engine().time().time < end) RunFrames(1);
}

void WorldFixture::Press(std::string_view object) { engine().SendPointerDown(Get(object)); }

void WorldFixture::Release(std::string_view object) {
    // The press may have hidden the object, and its release must still arrive.
    GameObject* o = engine().FindIncludingInactive(object);
    ASSERT_NE(o, nullptr) << object;
    engine().SendPointerUp(*o);
}

void WorldFixture::Tap(std::string_view object, float hold) {
    Press(object);
    Hold(hold);
    Release(object);
    // Gives the scene a frame to act on the release before the test looks.
    RunFrames(1);
}

std::string WorldFixture::InfoText() {
    GameObject* text = engine().Find("infoboxText");
    return text ? DisplayedText(*text).value_or("") : "";
}

void WorldFixture::ClearInfoBox() {
    if (GameObject* box = engine().Find("infobox")) engine().Destroy(box);
    RunFrames(1);
}

int WorldFixture::Made(std::string_view path, size_t since) {
    const auto& all = engine().instantiations();
    int n = 0;
    // Adds 1 for each exact path match from the mark onwards.
    for (size_t i = since; i < all.size(); ++i) n += all[i].path == path;
    return n;
}

}  // namespace hush::test
