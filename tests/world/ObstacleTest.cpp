// Obstacles and repairs: the right tool, the wrong one, the reach, the noise that calls the grandmother,
// the screws, the floor hole and the cables.
#include "WorldFixture.h"
#include "platform/core/Registry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "state/VariblesGlobal.h"

namespace hush::test {
namespace {

using VG = VariblesGlobal;

// The grandmother's walk target as the hunters publish it: the static "PositionGo" of "HumanMa".
struct GrandmaGoal {
    // Static storage keeps the address handed to the registry valid through all the tests of the
    // run.
    static inline Vector3 PositionGo{};
};

class Obstacles : public WorldFixture {
protected:
    Obstacles() {
        // The test framework builds a new fixture for each test, but the registry outlives them;
        // the static local makes the registration run once. A HumanMa that is already registered
        // is left as it is.
        static const bool registered = [] {
            if (!Registry::Instance().Find("HumanMa"))
                Registry::Instance().Add<GrandmaGoal>("HumanMa").Static("PositionGo", &GrandmaGoal::PositionGo);
            return true;
        }();
        (void)registered;
        // The static keeps its value from one test to the next, so each test starts from zero.
        GrandmaGoal::PositionGo = {};
    }
    Vector3 GrandmaGoes() {
        // Read by name through the registry, the way the noise has to write it. The object is
        // nullptr because the field is static, and the unchecked pointers rely on the constructor
        // having registered the type.
        return std::get<Vector3>(Registry::Instance().Find("HumanMa")->FindField("PositionGo")->get(nullptr));
    }
};

TEST_F(Obstacles, TheRightToolWithinReachBreaksTheWrongOneExplains) {
    struct Case {
        const char* prefab;
        const char* tool;
        float reach;
        const char* refusal;  // the message without the tool, "" for none
        const char* pieces;   // what the breaking leaves, nullptr for nothing
        const char* sound;
        bool calls;           // the noise sends the grandmother to the player
    };
    const Case cases[] = {
        {"World/BrickWall", "Molotok", 5, "This wall can be broken. Find a suitable tool.", "WallEmu", "Sound/wallBreak", true},
        {"World/Barrel", "Axe", 5, "You need a tool to break it.", "BochkaEmu", "Sound/breakwood", true},
        {"World/Crate", "Axe", 5, "You need a tool to break it.", "BoxEmu", "Sound/breakwood", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        const Vector3 at{10, 0, 0};
        // The player starts 5.1 away, at x = 4.9, a little past the reach of 5.
        Stage(std::string(R"({"name": "Thing", "prefab": ")") + c.prefab + R"(", "position": [10, 0, 0]})", at - Vector3{c.reach + 0.1f, 0, 0});
        GrandmaGoal::PositionGo = {};
        // The right tool is in hand for the tap from too far, so distance alone explains why
        // nothing happens.
        VG::SelectObject = c.tool;
        Tap("Thing");  // just beyond reach: nothing, not even a message
        EXPECT_NE(engine().Find("Thing"), nullptr);
        EXPECT_EQ(InfoText(), "");
        // Exactly 5 away, which still counts as within reach.
        MovePlayer(at - Vector3{c.reach, 0, 0});
        // The refusal has to be tried before the breaking, because the right tool destroys the
        // thing.
        VG::SelectObject = "Knife";
        Tap("Thing");
        EXPECT_EQ(InfoText(), c.refusal);
        EXPECT_NE(engine().Find("Thing"), nullptr);
        VG::SelectObject = c.tool;
        size_t mark = Mark();
        Tap("Thing");
        EXPECT_EQ(engine().Find("Thing"), nullptr);
        // Made counts the spawned pieces by name just as it counts sounds, since the mark taken
        // before the tap.
        EXPECT_EQ(Made(c.pieces, mark), 1);
        EXPECT_EQ(Made(c.sound, mark), 1);
        EXPECT_EQ(VG::SelectObject, c.tool);  // tools are not used up
        if (c.calls) {
            // The player stands at x = 5 and the goal was zeroed for this row, so a goal that was
            // never written would be 5 off and fail.
            EXPECT_NEAR(Vector3::Distance(GrandmaGoes(), Player().transform.position()), 0, 1e-4f);
        }
    }
}

TEST_F(Obstacles, ABarrelToldToBeQuietCallsNobody) {
    Stage(R"({"name": "Quiet", "position": [2, 0, 0], "collider": {}, "components": [{"type": "ActionBochka", "SoundKick": false}]})");
    // A place that is neither the zero of the reset nor where the player stands, so any write to
    // the goal would show.
    GrandmaGoal::PositionGo = {7, 7, 7};
    VG::SelectObject = "Axe";
    Tap("Quiet");
    EXPECT_EQ(engine().Find("Quiet"), nullptr);
    EXPECT_NEAR(Vector3::Distance(GrandmaGoes(), {7, 7, 7}), 0, 1e-4f);
}

TEST_F(Obstacles, BrokenPiecesFallWhereTheThingStoodAndSettle) {
    // The ground is 1 high and centred at -0.5, so its top is y = 0 and the heights checked below
    // are heights above the floor.
    Stage(R"({"name": "Ground", "position": [0, -0.5, 0], "collider": {"size": [40, 1, 40]}},
             {"name": "Thing", "prefab": "World/Barrel", "position": [3, 0, 0]})");
    VG::SelectObject = "Axe";
    Tap("Thing");
    RunSeconds(3);
    GameObject* pieces = engine().Find("BochkaEmu");
    ASSERT_NE(pieces, nullptr);
    for (Transform* piece : pieces->transform.children()) {
        Vector3 p = piece->position();
        // The height is flattened to 0 first, so this limits only how far a piece scatters
        // sideways from the barrel's place.
        EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, {3, 0, 0}), 1.5f) << piece->gameObject().name;
        EXPECT_GT(p.y, -0.05f);
        EXPECT_LT(p.y, 0.6f);
        // Nearly no speed after 3 s means the piece has come to rest. The pointer is not checked,
        // so each child of the pieces prefab must carry a Rigidbody.
        EXPECT_LT(piece->gameObject().GetComponent<Rigidbody>()->velocity().magnitude(), 0.05f);
    }
}

TEST_F(Obstacles, FourScrewsInAnyOrderFreeTheCover) {
    std::string scene = R"({"name": "Ground", "position": [0, -0.5, 0], "collider": {"size": [40, 1, 40]}},
                           {"name": "Krishka", "prefab": "World/Cover", "position": [2, 1.5, 0]})";
    for (int i = 1; i <= 4; ++i)
        scene += ",\n" + std::string(R"({"name": "Screw)") + std::to_string(i) + R"(", "prefab": "World/Screw", "position": [2, 0.55, )" +
                 std::to_string(i * 0.1) + R"(], "components": [{"type": "screwObject"}]})";
    Stage(scene);
    VG::SelectObject = "Crowbar";
    // A refused tap must not count as a turned screw; the count of 3 further down would show it.
    Tap("Screw3");
    EXPECT_EQ(InfoText(), "You need a turnscrew.");
    VG::SelectObject = "wrench01";
    for (const char* screw : {"Screw3", "Screw1", "Screw4"}) Tap(screw);
    EXPECT_EQ(VG::Wrench, 3);
    // With one screw left the cover has no Rigidbody at all, which is what holds it in the air;
    // the last screw adds one.
    EXPECT_EQ(Get("Krishka").GetComponent<Rigidbody>(), nullptr);
    const float y = Get("Krishka").transform.position().y;
    Tap("Screw2");
    EXPECT_EQ(engine().Find("Screw2"), nullptr);
    ASSERT_NE(Get("Krishka").GetComponent<Rigidbody>(), nullptr);
    RunSeconds(0.5);
    EXPECT_LT(Get("Krishka").transform.position().y, y - 0.1f);  // it falls
    // Together with the 0.5 s above this makes 2.1 s, just past the 2 s the fallen cover is kept.
    RunSeconds(1.6);
    EXPECT_EQ(engine().Find("Krishka"), nullptr);  // and is gone 2 seconds after the last screw
}

TEST_F(Obstacles, TheCoverHidesWhatLiesUnderItFromEveryTapUntilItIsGone) {
    // The cover stands over the mouth of a niche (towards +x); the thing lies inside.
    Stage(R"({"name": "Krishka", "prefab": "World/Cover", "position": [2, 1, 0]},
             {"name": "Under", "position": [1.8, 0.7, 0.1], "collider": {"size": [0.05, 0.08, 0.6]}})");
    RunFrames(2);
    // A tap's ray from anywhere in front meets the cover before the thing behind it.
    const Vector3 from[] = {{4, 1.6f, 0}, {3, 0.2f, 1.5f}, {3, 1.2f, -1.5f}, {2.5f, 0.7f, 0.1f}};
    for (Vector3 f : from) {
        RaycastHit hit;
        // Each ray is aimed at the centre of the hidden thing, so without the cover in between it
        // would be the one hit.
        ASSERT_TRUE(Physics::Raycast(f, (Vector3{1.8f, 0.7f, 0.1f} - f).normalized(), hit));
        EXPECT_NE(hit.object->name, "Under") << f.x << " " << f.y << " " << f.z;
    }
    engine().Destroy(&Get("Krishka"));
    RunFrames(2);
    RaycastHit hit;
    // The line runs through the centre of the thing at y = 0.7, z = 0.1. Hitting it now proves
    // that it could be hit all along and that the cover was what stopped the earlier rays.
    ASSERT_TRUE(Physics::Raycast({4, 0.7f, 0.1f}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.object->name, "Under");
}

TEST_F(Obstacles, TheSideDoorBurstsAwayFromThePlayerWithACrash) {
    // The door is 0.12 thick around x = 3, so its near face is at 2.94; the screws reach from 2.85
    // to 2.95 and stick out towards the player.
    std::string scene = R"({"name": "Dver", "position": [3, 1.1, 0], "collider": {"size": [0.12, 2.2, 1.2]}})";
    for (int i = 1; i <= 4; ++i)
        scene += ",\n" + std::string(R"({"name": "S)") + std::to_string(i) + R"(", "position": [2.9, )" + std::to_string(i * 0.4) +
                 R"(, 0], "collider": {"size": [0.1, 0.1, 0.1]}, "components": [{"type": "screwObject3"}]})";
    Stage(scene, {1, 1, 0});
    Player().transform.SetEulerAngles({0, 90, 0});  // facing +x, towards the door
    VG::SelectObject = "wrench01";
    size_t mark = Mark();
    for (const char* s : {"S1", "S2", "S3", "S4"}) Tap(s);
    // These screws have their own counter, Wrench3, apart from the Wrench of the cover's four.
    EXPECT_EQ(VG::Wrench3, 4);
    // The path begins with a small "sound/", unlike the other sounds here, and has to be matched
    // as written. The mark precedes all four taps, so the crash comes once in total.
    EXPECT_EQ(Made("sound/SoundDoorCrash", mark), 1);
    RunSeconds(0.3);
    EXPECT_GT(Get("Dver").transform.position().x, 3.05f);
    RunSeconds(2);
    EXPECT_EQ(engine().Find("Dver"), nullptr);
}

TEST_F(Obstacles, TheBoardCoversTheHoleAndIsUsedUp) {
    Stage(R"({"name": "Hole", "prefab": "World/FloorHole", "position": [2, 0, 0]})");
    EXPECT_EQ(engine().Find("set_wood"), nullptr);
    Tap("Hole");  // an empty hand: nothing, and no message
    EXPECT_EQ(InfoText(), "");
    EXPECT_EQ(engine().Find("set_wood"), nullptr);
    VG::SelectObject = "Wood";
    Tap("Hole");
    // The board is spent and the hand is left empty, whereas the breaking tools stay in hand.
    EXPECT_EQ(VG::SelectObject, "");
    EXPECT_NE(engine().Find("set_wood"), nullptr);
    // Only the drawing of the hole is switched off; the object itself stays in the scene.
    EXPECT_FALSE(Get("Hole").GetComponent<MeshRenderer>()->enabled());
    EXPECT_NE(engine().Find("Hole"), nullptr);
}

TEST_F(Obstacles, TheLadderNeedsTheHammerAndTheNails) {
    Stage(R"({"name": "ladderBroken", "position": [2, 0, 0], "collider": {}, "components": [{"type": "ladderBroken"}]},
             {"name": "ladderLong811u82", "position": [2, 0, 1]})");
    // The scene does contain the long ladder, but it must not be findable once the scene has
    // started; the repair brings it back.
    EXPECT_EQ(engine().Find("ladderLong811u82"), nullptr);
    VG::SelectObject = "Molotok";
    Tap("ladderBroken");
    EXPECT_EQ(InfoText(), "You need a hammer and nails ,\n to retair the ladder.");
    // The nails are a global number and not something held, so the hammer can stay selected while
    // they are added.
    VG::game2_Gvozdi = 1;
    size_t mark = Mark();
    Tap("ladderBroken");
    EXPECT_EQ(engine().Find("ladderBroken"), nullptr);
    EXPECT_NE(engine().Find("ladderLong811u82"), nullptr);
    EXPECT_EQ(Made("Sound/SoundComplete", mark), 1);
    EXPECT_EQ(VG::SelectObject, "Molotok");
}

TEST_F(Obstacles, EveryCutOfTheBigMeatPutsTheMeatBelowIt) {
    Stage(R"({"name": "meatbig", "position": [2, 1.5, 0], "collider": {}, "components": [{"type": "meatbig"}]},
             {"name": "gm_meat", "position": [9, 0, 9]})");
    VG::SelectObject = "Knife";
    Tap("meatbig");
    // The big piece hangs at y = 1.5, so the meat belongs exactly one unit below it, at 0.5.
    EXPECT_NEAR(Vector3::Distance(Get("gm_meat").transform.position(), {2, 0.5f, 0}), 0, 1e-4f);
    // Moved away first, so the second cut has to place it again instead of finding it already
    // there.
    Get("gm_meat").transform.SetPosition({5, 0, 5});
    Tap("meatbig");
    EXPECT_NEAR(Vector3::Distance(Get("gm_meat").transform.position(), {2, 0.5f, 0}), 0, 1e-4f);
    // While the meat is in the hand (hidden), a cut only makes its sound.
    Get("gm_meat").SetActive(false);
    size_t mark = Mark();
    Tap("meatbig");
    EXPECT_EQ(Made("Sound/SoundPut", mark), 1);
}

TEST_F(Obstacles, TheRedCableCutDoesWhatItsSceneNeeds) {
    struct Case {
        const char* scene;
        int camera01, openDoor;
        bool lamp;
    };
    const Case cases[] = {{"game", 1, 0, false}, {"game2", 0, 1, true}, {"other", 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Both flags outlive a scene, so they are cleared before each row, or the result of the
        // previous cut would carry over.
        VG::Camera01 = 0;
        VG::game2_OpenDoor = 0;
        Stage(R"({"name": "RedCabel", "prefab": "World/Cable", "position": [2, 0, 0]}, {"name": "CodeDoorGreen", "position": [0, 2, 0]})",
              {0, 0, 0}, c.scene);
        // In game2 the green lamp is out of sight until the cable is cut; in the other scenes it
        // can be found from the start.
        EXPECT_EQ(engine().Find("CodeDoorGreen") != nullptr, std::string(c.scene) != "game2");
        VG::SelectObject = "Kusachki";
        Tap("RedCabel");
        // The cable goes in each of the scenes, even in "other", where the cut changes neither
        // flag.
        EXPECT_EQ(engine().Find("RedCabel"), nullptr);
        EXPECT_EQ(VG::Camera01, c.camera01);
        EXPECT_EQ(VG::game2_OpenDoor, c.openDoor);
        if (c.lamp) {
            EXPECT_NE(engine().Find("CodeDoorGreen"), nullptr);
        }
    }
}

}  // namespace
}  // namespace hush::test
