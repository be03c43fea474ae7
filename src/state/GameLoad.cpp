/*
 * Resets the shared game state for a new round and prepares the scene. Start clears the globals,
 * restarts the camera, puts a new code on the note, places the items and applies the difficulty.
 * These steps run in order, and a missing object that one of them needs ends Start with the later
 * steps undone. Update separately times the dog's barks in "game2".
 */
#include "state/GameLoad.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
constexpr std::string_view kFrom = "GameLoad";

// Give each tag only one row: PlaceItem destroys all the markers it finds for a tag.
constexpr GameLoad::SpawnRow kSpawns[] = {
    {"GreenKey", "gm_KeyGreen"},
    {"RedKey", "gm_KeyRed"},
    {"SpawnScrewdriver", "gm_screwdriver"},
    {"Kusachki", "gm_kusachki"},
    {"SpawnWheel", "gm_wheel1"},
};

bool IsCamera(const Behaviour& b) {
    const ClassInfo* cls = b.classInfo();
    return cls && (cls->name == "Camera" || cls->section == "camera");
}
}  // namespace

std::span<const GameLoad::SpawnRow> GameLoad::Spawns() { return kSpawns; }

// `max` is left out: (1001, 9999) gives 1001 to 9998. An empty or reversed range returns `min`,
// since the distribution needs its lower bound not to exceed its upper one.
int GameLoad::RandomNumber(int min, int max) {
    if (max <= min) return min;
    std::mt19937 generator = Random::FreshFromClock();
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

void GameLoad::Start() {
    using V = VariblesGlobal;
    // These are static values, so without the reset a second round would begin with what the last
    // one left.
    V::PlayerHide = 0;
    V::SelectObject.clear();
    V::SelectObjectOld.clear();
    V::Death = 0;
    V::Ammo = 0;
    V::BankaEnergy = 0;
    V::EnergySpeed = 0;
    V::PauseGame = false;
    V::carKoleso = 0;
    V::carBenzin = 0;
    V::carKluch = 0;
    V::game2_Gvozdi = 0;
    V::Wrench = 0;
    V::Wrench2 = 0;
    V::Wrench3 = 0;
    V::Wrench4 = 0;
    V::game2_OpenDoor = 0;
    V::game2_PosGrandPA = 0;
    // A second game of the same run starts with the door locked, the camera live and no stun-gun parts.
    V::CODEnumber.clear();
    V::CODEnumberGenerateOpen = "CLOSE";
    V::Camera01 = 0;
    V::PartPistol = 0;

    StateSoundDog = 0;
    TimeAll = 0;
    // Kept for Update, which compares it each frame.
    sceneName = engine().activeSceneName();
    V::ShowADinter = true;

    if (sceneName == "game2") {
        GameObject* meat = engine().FindRequired("gm_meat", kFrom);
        if (!meat) return;
        V::game2_meatCoor = meat->transform.position();
    } else {
        // Every scene other than "game2" must have this object; without it Start ends before the
        // code and the items are set.
        GameObject* blocker = engine().FindRequired("PanelBlock", kFrom);
        if (!blocker) return;
        engine().Destroy(blocker);
    }

    GameObject* camera = engine().FindRequired("CameraFPS", kFrom);
    if (!camera) return;
    for (const auto& c : camera->components())
        if (IsCamera(*c)) {
            // Switching off and on again restarts the component and leaves it enabled, whichever
            // state it began in.
            c->SetEnabled(false);
            c->SetEnabled(true);
        }

    // The range keeps the code at four digits. The note is written from the stored value, so the
    // two agree.
    V::CODEnumberGenerate = std::to_string(RandomNumber(1001, 9999));
    GameObject* note = engine().FindRequired("textcode", kFrom);
    if (!note) return;
    if (!SetDisplayedText(*note, V::CODEnumberGenerate)) {
        Log::Error(Str("'textcode' has no text to show the code on (from '", kFrom, "')"));
        return;
    }

    // The first item that cannot be placed ends Start: later items stay where they are and the
    // difficulty is not applied.
    for (const SpawnRow& row : kSpawns)
        if (!PlaceItem(row.markerTag, row.item)) return;

    ApplyDifficulty();
}

bool GameLoad::PlaceItem(std::string_view markerTag, std::string_view itemName) {
    respawns = engine().FindAllWithTag(markerTag);
    if (respawns.empty()) {
        Log::Error(Str("no spawn marker tagged '", markerTag, "' for '", itemName, "' (from '", kFrom, "')"));
        return false;
    }
    // The result is used as an index, so the upper end must be left out: three markers need 0, 1
    // or 2.
    SelectSpawn = Random::Range(0, static_cast<int>(respawns.size()));
    GameObject* item = engine().FindRequired(itemName, kFrom);
    if (!item) {
        respawns.clear();
        return false;
    }
    // The position is read before the markers are destroyed below.
    item->transform.SetPosition(respawns[static_cast<size_t>(SelectSpawn)]->transform.position());
    for (GameObject* marker : respawns) engine().Destroy(marker);
    // Keeps the member list from holding on to destroyed markers.
    respawns.clear();
    return true;
}

void GameLoad::ApplyDifficulty() {
    using V = VariblesGlobal;
    // Mode 1 shares mode 0's knock-back but shows no icon; mode 2 has the strongest, 750, and mode
    // 3 the weakest, 250.
    switch (V::GameMode) {
        case 0:
            V::SpeedKick = 350;
            ShowIcon("UI/icoGhost", "icoGhost");
            break;
        case 1:
            V::SpeedKick = 350;
            break;
        case 2:
            V::SpeedKick = 750;
            ShowIcon("UI/icoDevil", "icoDevil");
            break;
        case 3:
            V::SpeedKick = 250;
            ShowIcon("UI/IcoChick", "IcoChick");
            break;
        default:
            // Start does not reset SpeedKick, so an unknown mode keeps the value set earlier.
            Log::Warning(Str("GameLoad: GameMode ", V::GameMode, " is none of 0..3; no icon, knock-back left at ",
                             V::SpeedKick));
            break;
    }
}

void GameLoad::ShowIcon(std::string_view resource, std::string_view objectName) {
    GameObject* canvas = engine().FindRequired("Canvas", kFrom);
    if (!canvas) return;
    // The icon is created under the canvas and given a fixed name; if none is created, nothing is
    // renamed.
    if (GameObject* icon = engine().Instantiate(resource, &canvas->transform)) icon->name = std::string(objectName);
}

void GameLoad::Update() {
    TimeAll += Time::deltaTime();
    const bool village = sceneName == "game2";
    // StateSoundDog limits each bark to once per cycle: the first comes after 15 seconds, the
    // second after 38, and past 50 the cycle restarts.
    if (TimeAll > 15 && StateSoundDog == 0 && village) {
        StateSoundDog = 1;
        Bark();
    }
    if (TimeAll > 38 && StateSoundDog == 1 && village) {
        StateSoundDog = 2;
        Bark();
    }
    // The restart runs in every scene, but only "game2" barks. Time beyond 50 is dropped, not
    // carried over.
    if (TimeAll > 50) {
        StateSoundDog = 0;
        TimeAll = 0;
    }
}

void GameLoad::Bark() {
    // Looked up for each bark, so the sound starts where the dog is at that moment.
    GameObject* dog = engine().FindRequired("DogGrandPa", kFrom);
    if (!dog) return;
    engine().Instantiate("sound/soundDogVoice", dog->transform.position(), Quaternion::identity());
}

void GameLoad::Register() {
    // The static local makes repeated calls register the class only once.
    static const bool done = [] {
        Registry::Instance()
            .Add<GameLoad>("GameLoad")
            .Field("respawns", &GameLoad::respawns)
            .Field("SelectSpawn", &GameLoad::SelectSpawn)
            .Field("sceneName", &GameLoad::sceneName)
            .Field("StateSoundDog", &GameLoad::StateSoundDog)
            .Field("TimeAll", &GameLoad::TimeAll);
        return true;
    }();
    (void)done;
}

}  // namespace hush
