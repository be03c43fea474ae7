// The real rig, controls and house prefabs: they load together, the player stands in the bedroom, and every
// item of the house can be taken and put down; the stairs and the ladder lead up.
#include <filesystem>
#include <map>

#include "PlayerFixture.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/DragField.h"
#include "platform/ui/Joystick.h"
#include "player/IcoDown.h"
#include "player/MeHuman.h"
#include "state/GameLoad.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;
namespace fs = std::filesystem;

// Dereferences the row without a check, so pass only names that MeHuman::FindItem knows.
const char* MeHumanHand(const char* item) { return MeHuman::FindItem(item)->handName; }

// Runs on copies of the real prefabs, so the coordinates in these tests are places in the real
// house. A standing player's centre is 0.9 above the floor: about 4.4 upstairs (floor at 3.5) and
// -2.1 in the basement (floor at -3).
class House : public PlayerFixture {
protected:
    House() {
        // Both registrations come before any scene is loaded, so that the loader knows the render
        // and navigation component types when it meets them in the prefabs.
        RegisterRenderComponents();
        RegisterNavComponents();
        const fs::path real = Assets::DefaultRoot() / "prefabs";
        // Overwriting matters: the fixture may have put files of the same names there, and the
        // real ones must win.
        for (const char* dir : {"Player", "Level", "UI", "Sound"})
            fs::copy(real / dir, assetsRoot() / "prefabs" / dir,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(real / "CameraLaddern.json", assetsRoot() / "prefabs" / "CameraLaddern.json",
                      fs::copy_options::overwrite_existing);
    }
    // The position and rotation are pasted into the JSON as text, so they must be complete arrays.
    // Pass 0 for `run` when a test needs the scene as placed, before any time has passed.
    void LoadHouse(const char* where = "[-96.5, 4.45, -85.5]", const char* rotation = "[0, 0, 0]", double run = 1) {
        LoadScene(std::string(R"({"objects": [
  {"name": "Constant", "components": [{"type": "Constant", "isTest": true}]},
  {"name": "House", "prefab": "Level/House"},
  {"name": "FPSController", "prefab": "Player/FPSController", "position": )") + where + R"(, "rotation": )" + rotation + R"(},
  {"name": "Canvas", "prefab": "UI/GameControls"}
]})");
        RunSeconds(run);
    }
    // Look the stick up again after each load instead of keeping the reference, since a new scene
    // brings a new joystick.
    ui::Joystick& Stick() { return *Get("Fixed Joystick").GetComponent<ui::Joystick>(); }
};

TEST_F(House, ThePlayerWakesInTheBedroomOnTheUpperFloorWithAnEmptyHand) {
    LoadHouse();
    Vector3 p = Player().transform.position();
    // The start height of 4.45 is slightly above the standing height of 4.4, so the player settles
    // onto the floor during the first second.
    EXPECT_NEAR(p.y, 3.5f + 0.9f, 0.1f);
    EXPECT_FALSE(Shown("FPSHand2"));
    EXPECT_FALSE(Shown("IcoDropDown"));
    EXPECT_TRUE(Shown("icoDownUp"));
    EXPECT_TRUE(Shown("IcoDown"));
    EXPECT_FALSE(Shown("IcoUp"));
    EXPECT_FALSE(Shown("gm_wood"));  // hidden until the fixed board is sawn off
    EXPECT_NEAR(Get("SpawnPoint").transform.position().y, p.y, 0.1f);
    EXPECT_EQ(engine().FindWithTag("PlayerHead")->name, "PlayerHead");
}

TEST_F(House, EveryItemOfTheHouseCanBeTakenAndPutDown) {
    LoadHouse();
    struct Case {
        const char* world;
        const char* item;
    };
    const Case cases[] = {{"gm_Saw", "Saw"},           {"gm_wrench01", "wrench01"},   {"gm_axe", "Axe"},
                          {"gm_knife", "Knife"},       {"gm_tabcode", "Code"},        {"gm_KeyGreen", "KeyGreen"},
                          {"gm_KeyRed", "KeyRed"},     {"gm_screwdriver", "Screwdriver"}, {"gm_kusachki", "Kusachki"},
                          {"gm_wheel1", "wheel1"},     {"gm_wheel2", "wheel2"},       {"gm_crowbar", "Crowbar"},
                          {"gm_molotok", "Molotok"},   {"gm_jerrycan", "jerrycan"},   {"gm_keycar", "keycar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        // Read when the item's turn comes, not in advance, because items dropped earlier may have
        // pushed it.
        Vector3 at = Get(c.world).transform.position();
        MovePlayer(at + Vector3{0, 0.5f, 0});
        // Standing on the item's spot: every pickup's reach holds.
        RunFrames(1);
        Tap(c.world);
        ASSERT_EQ(VG::SelectObject, c.item);
        RunFrames(2);
        // Two frames after the tap: the first is the change frame, the second brings the item into
        // the hand.
        EXPECT_TRUE(Shown(MeHumanHand(c.item)));
        VG::SelectObject.clear();
        VG::ActionDropDown = 1;
        RunFrames(1);
        EXPECT_TRUE(Shown(c.world));
        // Lets the dropped item fall clear before the player is moved to the next one.
        RunSeconds(0.5);
    }
}

TEST_F(House, TheStairsLeadFromTheHallToTheUpperFloor) {
    LoadHouse("[-85.65, 0.95, -80.9]", "[0, 180, 0]");
    // The flag is global, so it is set here to begin the climb standing whatever it held before.
    VG::PositionUP = true;
    Stick().SetInput({0, 1});
    RunSeconds(3.5);
    Stick().SetInput({});
    // 3.0 lies far above the ground-floor height of 0.9 and below the 4.4 of the upper floor, so
    // only a real climb passes.
    EXPECT_GT(Player().transform.position().y, 3.0f);
}

TEST_F(House, TheBackRoomStairsLeadDownToTheBasement) {
    LoadHouse("[-85.6, 0.95, -100.6]", "[0, 270, 0]");
    VG::PositionUP = true;
    Stick().SetInput({0, 1});
    RunSeconds(3);
    Stick().SetInput({});
    // With the stick released, the body gets time to come to rest before its height is checked to
    // within 0.1.
    RunSeconds(0.5);
    Vector3 p = Player().transform.position();
    EXPECT_NEAR(p.y, -3.0f + 0.9f, 0.1f);
    EXPECT_LT(p.x, -91.5f);  // past the stairs, in the boiler room
}

TEST_F(House, TheLadderTakesThePlayerFromTheGroundFloorUp) {
    LoadHouse("[-89.9, 0.95, -90.31]");
    Tap("ladder");
    // The tap creates the climbing camera at once and the camera removes itself by the end of the
    // climb. Checking both its presence and its absence shows that the climb began and finished.
    ASSERT_NE(engine().Find("CameraLaddern"), nullptr);
    RunSeconds(4.2);
    EXPECT_EQ(engine().Find("CameraLaddern"), nullptr);
    // Time for the player to settle at the top before the exact height is checked.
    RunSeconds(1);
    EXPECT_GT(Player().transform.position().y, 3.0f);
    EXPECT_NEAR(Player().transform.position().y, 3.5f + 0.9f, 0.15f);
}

TEST_F(House, DoorwaysWalkedThroughWithTheRealBody) {
    struct Walk {
        const char* what;
        const char* from;
        const char* facing;
        float seconds;
        // A plain function pointer, so the lambdas below cannot capture anything. Each judges only
        // where the walk ended; the height limit of -1.5 in the basement walks rules out a player
        // who left that floor.
        bool (*arrived)(Vector3);
    };
    const Walk walks[] = {
        {"from the hall into the kitchen", "[-87.0, 0.95, -81.1]", "[0, 90, 0]", 2,
         [](Vector3 p) { return p.x > -84.5f && p.z > -90 && p.z < -80; }},
        {"from the boiler room into the basement's east section", "[-93.0, -2.05, -97.3]", "[0, 90, 0]", 2.5f,
         [](Vector3 p) { return p.x > -90.5f && p.y < -1.5f; }},
        {"and back", "[-88.5, -2.05, -97.3]", "[0, 270, 0]", 2.5f,
         [](Vector3 p) { return p.x < -91.5f && p.y < -1.5f; }},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.what);
        // Each walk starts from a newly loaded house, so \"and back\" begins at its own fixed
        // point and not where the walk before it stopped.
        LoadHouse(w.from, w.facing);
        VG::PositionUP = true;
        Stick().SetInput({0, 1});
        RunSeconds(w.seconds);
        Stick().SetInput({});
        Vector3 p = Player().transform.position();
        EXPECT_TRUE(w.arrived(p)) << "ends at " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(House, TheHuntersWalkTheBasementButNeverIntoTheSafeCorner) {
    // Added before the house is loaded, so that the system is there to take the navmesh in with
    // the level.
    NavWorld& nav = engine().AddSystem(std::make_unique<NavWorld>());
    LoadHouse("[-74, 0.95, -88]", "[0, 0, 0]", 0);
    ASSERT_TRUE(nav.hasNavMesh());
    const Vector3 hall{-88.5f, 0, -84.5f};
    // These two paths come first for a reason: they prove that the mesh reaches the basement, so
    // the failed sample below means a gap at the corner and not an empty mesh.
    EXPECT_GT(nav.PathLength(hall, {-88.0f, -3, -95.0f}), 0);  // the basement's east section, by the duct
    EXPECT_GT(nav.PathLength(hall, {-95.5f, -3, -98.5f}), 0);  // the boiler room
    // The corner's floor is left out of the navmesh, and the duct is too low for a hunter.
    Vector3 near;
    // Nothing walkable may lie within 1.0 of this point. If something does, the message prints the
    // point that was found.
    EXPECT_FALSE(nav.SamplePosition({-82.5f, -3, -90.0f}, 1.0f, near)) << near.x << ", " << near.y << ", " << near.z;
}

TEST_F(House, ItemsAndSpawnMarkersHoldTheirItemsStill) {
    // Far from every item, so the player pushes nothing.
    LoadHouse("[-74, 0.95, -88]", "[0, 0, 0]", 0);
    // Placements are noted before any time runs. The checks below let the whole scene move for
    // many seconds, so an item's current position would no longer be its authored one.
    std::map<std::string, Vector3> placed;
    for (const auto& o : engine().objects())
        if (o->name.rfind("gm_", 0) == 0) placed[o->name] = o->transform.position();
    // Puts the item at the given point and measures how far it drifts in 1.5 seconds. Sinking,
    // sliding and being pushed out of furniture all count, since the distance is taken in three
    // dimensions.
    auto settles = [&](const std::string& item, Vector3 at) {
        SCOPED_TRACE(item);
        GameObject& o = Get(item);
        o.transform.SetPosition(at);
        RunSeconds(1.5);
        Vector3 moved = o.transform.position() - at;
        EXPECT_LT(moved.magnitude(), 0.03f) << "ends at " << o.transform.position().x << ", "
                                            << o.transform.position().y << ", " << o.transform.position().z;
    };
    for (const char* item : {"gm_Saw", "gm_wrench01", "gm_axe", "gm_knife", "gm_tabcode", "gm_KeyGreen", "gm_KeyRed",
                             "gm_screwdriver", "gm_kusachki", "gm_wheel1", "gm_wheel2", "gm_crowbar", "gm_molotok",
                             "gm_jerrycan", "gm_keycar"})
        settles(item, placed.at(item));
    for (const GameLoad::SpawnRow& row : GameLoad::Spawns())
        for (GameObject* marker : engine().FindAllWithTag(row.markerTag)) {
            SCOPED_TRACE(marker->name);
            settles(std::string(row.item), marker->transform.position());
        }
}

TEST_F(House, OnlyACrouchingPlayerCrawlsThroughTheDuctAndTheViewStaysUnderItsRoof) {
    // At the duct's west mouth in the basement, facing east along it.
    LoadHouse("[-90.4, -2.07, -89.0]", "[0, 90, 0]");
    // The basement floor at -3 leaves 1.0 of clearance. Standing, the body's centre alone is 0.9
    // up, so the body cannot fit.
    const float roof = -2.0f;  // underside of the duct's top
    VG::PositionUP = true;
    Stick().SetInput({0, 1});
    RunSeconds(1.5);
    EXPECT_LT(Player().transform.position().x, -89.3f);  // standing, the body does not go in

    Stick().SetInput({});
    Get("icoDownUp").GetComponent<IcoDown>()->HumanDown();
    // Gives the view time to come down before its height is measured.
    RunSeconds(0.6);
    GameObject& eyes = Get("FirstPersonCharacter");
    EXPECT_LT(eyes.transform.position().y, roof - 0.1f);
    Stick().SetInput({0, 1});
    float highest = -10;
    // Steps one frame at a time and records the eye height only between the duct's ends, so a
    // brief rise halfway is caught too. A call with 1.2 seconds makes 72 steps.
    auto crawl = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(60 * seconds); ++i) {
            RunFrames(1);
            float x = Player().transform.position().x;
            if (x > -89.3f && x < -84.2f) highest = std::max(highest, eyes.transform.position().y);
        }
    };
    crawl(1.2f);
    // The player must be well inside before standing up is tried, or the refusal would prove
    // nothing. It also guarantees that `highest` holds real samples and not its start value of
    // -10.
    ASSERT_GT(Player().transform.position().x, -88.5f);
    ASSERT_LT(Player().transform.position().x, -85.0f);
    // Halfway in, standing up is refused: the roof is too low for the body.
    Get("icoDownUp").GetComponent<IcoDown>()->HumanUp();
    EXPECT_FALSE(VG::PositionUP);
    crawl(3);
    Stick().SetInput({});
    EXPECT_GT(Player().transform.position().x, -84.0f);  // out in the safe corner
    // Slightly looser than the 0.1 asked of the resting view, as this covers the whole crawl.
    EXPECT_LT(highest, roof - 0.05f);
    // There the ceiling is high again, and the player stands.
    Get("icoDownUp").GetComponent<IcoDown>()->HumanUp();
    EXPECT_TRUE(VG::PositionUP);
}

}  // namespace
}  // namespace hush::test
