// The hunters in the shipped house: they stand where the level brief puts them, can walk every floor and
// reach every patrol spot, and the house's cabinets, zones, duct and hints are in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "antagonists/HumanMa.h"
#include "antagonists/HumanPa.h"
#include "main/GameSetup.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "state/VariblesGlobal.h"

namespace hush {
namespace {

namespace fs = std::filesystem;

class HouseHunters : public testing::Test {
protected:
    HouseHunters() {
        std::random_device rd;
        dataDir_ = fs::temp_directory_path() / ("hush-hunters-house-" + std::to_string(rd()));
        Application::SetDataDir(dataDir_);
        RegisterAllClasses();
        LaunchOptions options;
        options.headless = true;
        InstallSystems(engine_, options);
        VariblesGlobal::GameMode = 1;
        Result<void> r = engine_.LoadSceneNow("game");
        EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
        engine_.RunFrames(2);
    }
    ~HouseHunters() override {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    Vector3 At(const char* name) {
        GameObject* o = engine_.FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->transform.position() : Vector3{};
    }
    NavWorld& Nav() { return *engine_.GetSystem<NavWorld>(); }

    fs::path dataDir_;
    Engine engine_;
};

TEST_F(HouseHunters, BothHuntersStandReadyWithTheirCamerasHiddenAndNobodySeen) {
    for (const char* hunter : {"GrandMA", "GrandPA"}) {
        GameObject* o = engine_.Find(hunter);
        ASSERT_NE(o, nullptr) << hunter;
        EXPECT_EQ(o->tag, "Bot");
    }
    EXPECT_EQ(engine_.Find("CameraGrandMA"), nullptr);
    EXPECT_EQ(engine_.Find("CameraGrandPA"), nullptr);
    EXPECT_NE(engine_.FindIncludingInactive("CameraGrandMA"), nullptr);
    EXPECT_EQ(VariblesGlobal::MaSee, 0);
    EXPECT_EQ(VariblesGlobal::PaSee, 0);
    EXPECT_LT(Vector3::Distance(At("GrandMA"), At("place_GrandMA")), 0.5f);
    EXPECT_EQ(HumanMa::PositionGo, At("table45")) << "her first walk";
    for (const char* name : {"CameraHide1", "CameraHide2", "CameraHide3", "Zone1", "Zone2", "Ventilyaciya", "SafeZone",
                             "HelpDiraPol", "HelpCar", "RevivePanel", "FailPanel", "IcoSkullText", "SpawnPoint"})
        EXPECT_NE(engine_.FindIncludingInactive(name), nullptr) << name;
}

// They hang under the markers, so they move with them; this catches a marker that goes.
TEST_F(HouseHunters, TheHidingPlacesZonesAndDuctStandAtTheHousesMarkers) {
    struct Pair {
        const char* object;
        const char* marker;
        Vector3 offset;  // a cabinet's origin is the eye point inside it
    };
    const Pair pairs[] = {{"CameraHide1", "place_CameraHide1", {0, 1.5f, 0}}, {"CameraHide2", "place_CameraHide2", {0, 1.5f, 0}},
                          {"CameraHide3", "place_CameraHide3", {0, 1.5f, 0}}, {"Zone1", "place_Zone1", {}},
                          {"Zone2", "place_Zone2", {}}, {"Ventilyaciya", "place_Ventilyaciya", {}},
                          {"SafeZone", "place_SafeZone", {}}, {"HelpShkaff1", "place_HelpShkaff", {}},
                          {"HelpSafeZona", "place_HelpSafeZona", {}}, {"HelpDiraPol", "place_HelpDiraPol", {}},
                          {"HelpCar", "place_HelpCar", {}}};
    for (const Pair& p : pairs)
        EXPECT_LT(Vector3::Distance(At(p.object), At(p.marker) + p.offset), 0.05f) << p.object << " has left " << p.marker;
}

TEST_F(HouseHunters, TheirWalksReachEverySpotEveryFloorAndHisHome) {
    const Vector3 start = At("GrandMA");
    for (const char* spot : {"table45", "ChairMainRoom", "pumpkin371", "kitchenFridge", "sideTable_4"}) {
        Vector3 reachable;
        ASSERT_TRUE(Nav().SamplePosition(At(spot), 2.0f, reachable)) << spot;
        EXPECT_LE(Vector3::Distance(reachable, At(spot)), 2.0f) << spot << ": close enough to start her search";
        EXPECT_GT(Nav().PathLength(start, reachable), 0) << spot;
    }
    // The basement is one walk from the living room, and so is the grandfather's chair; the safe corner is
    // not, nor the storage room while its grate stands (the hunters cannot force it).
    Vector3 basement;
    ASSERT_TRUE(Nav().SamplePosition(At("place_Krishka"), 1.5f, basement));
    EXPECT_GT(Nav().PathLength(start, basement), 0) << "the back stairs lead down";
    Vector3 storage;
    ASSERT_TRUE(Nav().SamplePosition(At("place_Batteries"), 1.5f, storage));
    EXPECT_LT(Nav().PathLength(start, storage), 0) << "the grate keeps them out of the storage room";
    EXPECT_GT(Nav().PathLength(start, At("GrandPA")), 0);
    Vector3 safe;
    if (Nav().SamplePosition(At("place_SafeZone"), 0.5f, safe)) {
        EXPECT_LT(Nav().PathLength(start, safe), 0) << "the hunters can walk into the safe zone";
    }
    EXPECT_LT(Vector3::Distance(At("GrandPA"), engine_.Find("GrandPA")->GetComponent<HumanPa>()->DefaultPosition), 1.0f)
        << "he counts as at home where he starts";
    EXPECT_TRUE(HumanPa::CameraPosition);
}

}  // namespace
}  // namespace hush
