// The hunters in the shipped house: they stand where the level brief puts them, can walk every floor and
// reach every patrol spot, and the house's cabinets, zones, duct and hints are in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <utility>
#include <vector>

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
    // The upper floor is one walk up the hall stairs, there and back, with the doors as they stand at the start.
    Vector3 bedroom;
    ASSERT_TRUE(Nav().SamplePosition(At("SpawnPoint"), 2.0f, bedroom)) << "the bedroom floor has a navmesh";
    EXPECT_GT(bedroom.y, 3.0f) << "sampled on the upper floor, not through it";
    std::vector<Vector3> walk;
    for (auto [from, to] : {std::pair{start, bedroom}, std::pair{bedroom, start}}) {
        const bool reached = Nav().FindPath(from, to, walk);
        const Vector3 end = walk.empty() ? from : walk.back();
        EXPECT_TRUE(reached) << "from y " << from.y << " to y " << to.y << " the walk ends at " << end.x << ", "
                             << end.y << ", " << end.z;
    }
    Vector3 safe;
    if (Nav().SamplePosition(At("place_SafeZone"), 0.5f, safe)) {
        EXPECT_LT(Nav().PathLength(start, safe), 0) << "the hunters can walk into the safe zone";
    }
    EXPECT_LT(Vector3::Distance(At("GrandPA"), engine_.Find("GrandPA")->GetComponent<HumanPa>()->DefaultPosition), 1.0f)
        << "he counts as at home where he starts";
    EXPECT_TRUE(HumanPa::CameraPosition);
}

TEST_F(HouseHunters, TheNavmeshKeepsToWhereABodyCanWalk) {
    // The green door's doorway joins the kitchen and the garage directly, not round the outside.
    std::vector<Vector3> walk;
    ASSERT_TRUE(Nav().FindPath({-79.4f, 0.0f, -89.0f}, {-76.6f, 0.0f, -89.0f}, walk));
    EXPECT_LT(Nav().PathLength({-79.4f, 0.0f, -89.0f}, {-76.6f, 0.0f, -89.0f}), 4.0f) << "through the green doorway";
    // The locked front door leads nowhere.
    EXPECT_LT(Nav().PathLength({-88.0f, 0.0f, -82.0f}, {-88.0f, 0.0f, -77.5f}), 0) << "out of the front door";
    // The bathroom's door opens where the upper landing is wide enough to reach it.
    Vector3 bath;
    ASSERT_TRUE(Nav().SamplePosition({-81.0f, 3.5f, -83.0f}, 1.0f, bath));
    EXPECT_GT(Nav().PathLength(At("SpawnPoint"), bath), 0) << "the bathroom from the bed";
    // The pantry barrel stands in its doorway, not across the top of the basement stairs.
    Vector3 stairsTop;
    ASSERT_TRUE(Nav().SamplePosition({-85.5f, 0.0f, -100.6f}, 1.0f, stairsTop));
    EXPECT_GT(Nav().PathLength({-88.0f, 0.0f, -97.5f}, stairsTop), 0) << "the back room to the basement stairs";
}

}  // namespace
}  // namespace hush
