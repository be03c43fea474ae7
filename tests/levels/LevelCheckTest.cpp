// The level check on small rooms: a fenced yard 20 m square with the player's capsule and "SpawnPoint",
// plus the pieces each case adds. Each case says which failure lines the check must print (or none).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/PlayerBehaviours.h"
#include "support/EngineFixture.h"

namespace hush::test {
namespace {

// A game component without behaviour, to make a trigger a hint volume or an object a door.
class Inert : public Behaviour {};

void RegisterFixtureClasses() {
    static const bool done = [] {
        RegisterPhysicsComponents();
        RegisterPlayerBehaviours();
        Registry::Instance().Add<Inert>("HintVolume");
        // Stands for the door classes of the world, which this test binary does not link.
        if (!Registry::Instance().Find("DoorCode")) Registry::Instance().Add<Inert>("DoorCode");
        return true;
    }();
    (void)done;
}

std::string Box(const std::string& name, Vector3 centre, Vector3 size, const std::string& more = "") {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  R"({"name": "%s", "position": [%g, %g, %g], "scale": [%g, %g, %g], "collider": {}%s%s})",
                  name.c_str(), centre.x, centre.y, centre.z, size.x, size.y, size.z, more.empty() ? "" : ", ",
                  more.c_str());
    return buf;
}

// The yard: floor top at y = 0 over x, z in [-10, 10], fenced; the player wakes at the centre. With `hole`
// the floor has a 3 m square hole at x -7.5..-4.5, z 4.5..7.5.
std::string Yard(const std::vector<std::string>& extra, bool fenced = true, bool hole = false) {
    std::string s = R"({"objects": [
  {"name": "FPSController", "position": [0, 0.92, 0],
   "character": {"center": [0, 0, 0], "height": 1.8, "radius": 0.33, "stepOffset": 0.32},
   "children": [{"name": "FirstPersonCharacter", "position": [0, 0.75, 0]}]},
  {"name": "SpawnPoint", "position": [0, 0.92, 0]},
)";
    if (hole)
        s += Box("FloorS", {0, -0.25f, -2.75f}, {20, 0.5f, 14.5f}) + ",\n" + Box("FloorN", {0, -0.25f, 8.75f}, {20, 0.5f, 2.5f}) +
             ",\n" + Box("FloorW", {-8.75f, -0.25f, 6}, {2.5f, 0.5f, 3}) + ",\n" + Box("FloorE", {2.75f, -0.25f, 6}, {14.5f, 0.5f, 3});
    else
        s += Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    if (fenced)
        for (const std::string& f : {Box("FenceN", {0, 1.5f, 10.1f}, {20.4f, 3, 0.2f}),
                                     Box("FenceS", {0, 1.5f, -10.1f}, {20.4f, 3, 0.2f}),
                                     Box("FenceE", {10.1f, 1.5f, 0}, {0.2f, 3, 20.4f}),
                                     Box("FenceW", {-10.1f, 1.5f, 0}, {0.2f, 3, 20.4f})})
            s += ",\n" + f;
    for (const std::string& e : extra) s += ",\n" + e;
    return s + "\n]}";
}

// A closed 3 m room at x 5..8, z 5..8 with a doorway on its west wall (a leaf filling it when `leaf` names
// the leaf's extra sections), and a saw lying inside.
std::vector<std::string> Room(const std::string& leaf, const std::string& inside = "") {
    std::vector<std::string> r = {Box("RoomN", {6.5f, 1.5f, 8}, {3.2f, 3, 0.2f}), Box("RoomS", {6.5f, 1.5f, 5}, {3.2f, 3, 0.2f}),
                                  Box("RoomE", {8, 1.5f, 6.5f}, {0.2f, 3, 3}),
                                  Box("RoomW1", {5, 1.5f, 5.5f}, {0.2f, 3, 1}), Box("RoomW2", {5, 1.5f, 7.5f}, {0.2f, 3, 1})};
    if (!leaf.empty()) r.push_back(Box("Leaf", {5, 1.1f, 6.5f}, {0.1f, 2.2f, 1}, leaf));
    r.push_back(inside.empty() ? R"({"name": "gm_Saw", "position": [7, 0.05, 6.5], "collider": {"size": [0.1, 0.1, 0.5]}, "components": [{"type": "Saw"}]})"
                               : inside);
    return r;
}

class LevelCheckTest : public EngineFixture {
protected:
    LevelCheckTest() {
        RegisterFixtureClasses();
        engine().AddSystem(std::make_unique<PhysicsWorld>());
    }
    LevelCheckReport Check(const std::string& scene) {
        LoadScene(scene);
        return CheckLevel(engine());
    }
};

std::string Lines(const LevelCheckReport& r) {
    std::string s;
    for (const std::string& f : r.failures) s += f + "\n";
    return s;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(LevelCheckTest, ReportsWhatThePlayersCapsuleCannotReachOrEscape) {
    // Stairs of 0.25 m risers up to a platform 2.5 m high on the west side; the saw lies on the platform.
    std::vector<std::string> stairs;
    for (int i = 0; i < 10; ++i)
        stairs.push_back(Box("Step" + std::to_string(i), {-3.0f - 0.4f * static_cast<float>(i), 0.125f * static_cast<float>(i + 1), -6},
                             {0.4f, 0.25f * static_cast<float>(i + 1), 1.2f}));
    stairs.push_back(Box("Platform", {-8.35f, 1.25f, -6}, {3.1f, 2.5f, 3}));
    const std::string sawUp = R"({"name": "gm_Saw", "position": [-8.8, 2.55, -6], "collider": {"size": [0.1, 0.1, 0.5]}, "components": [{"type": "Saw"}]})";
    // The same platform with a single 0.5 m riser in place of the stairs.
    std::vector<std::string> ledge = {Box("Platform", {-8.35f, 1.25f, -6}, {3.1f, 2.5f, 3}),
                                      Box("Ledge", {-6.55f, 0.25f, -6}, {0.5f, 0.5f, 1.2f})};
    // A 1 m high tunnel at x 3..7 along z = -5 into a closed box of a room; the saw at its far end.
    auto tunnel = [](float clear) {
        return std::vector<std::string>{
            Box("TunnelRoof", {5, clear + 0.05f, -5}, {4, 0.1f, 1.4f}), Box("TunnelFill", {5, (clear + 3.1f) / 2, -5}, {4, 2.9f - clear, 1.4f}),
            Box("TunnelN", {5, 1.5f, -4.2f}, {4, 3, 0.2f}), Box("TunnelS", {5, 1.5f, -5.8f}, {4, 3, 0.2f}),
            Box("EndN", {8, 1.5f, -3.9f}, {2.2f, 3, 0.2f}), Box("EndS", {8, 1.5f, -6.1f}, {2.2f, 3, 0.2f}),
            Box("EndE", {9.1f, 1.5f, -5}, {0.2f, 3, 2.4f}),
            R"({"name": "gm_Saw", "position": [8.5, 0.05, -5], "collider": {"size": [0.1, 0.1, 0.5]}, "components": [{"type": "Saw"}]})"};
    };
    // The pit under the hole: a floor 1 m down and sheer sides.
    const std::vector<std::string> pit = {Box("PitBottom", {-6, -1.25f, 6}, {3.4f, 0.5f, 3.4f}),
                                          Box("PitN", {-6, -0.75f, 7.6f}, {3.4f, 1, 0.2f}),
                                          Box("PitS", {-6, -0.75f, 4.4f}, {3.4f, 1, 0.2f}),
                                          Box("PitE", {-4.4f, -0.75f, 6}, {0.2f, 1, 3}),
                                          Box("PitW", {-7.6f, -0.75f, 6}, {0.2f, 1, 3})};
    // Four 0.25 m steps of 0.5 m along the pit's south side, from its floor up to the yard in the east.
    std::vector<std::string> pitStairs;
    for (int i = 0; i < 4; ++i) {
        float west = -6.5f + 0.5f * static_cast<float>(i), top = -1 + 0.25f * static_cast<float>(i + 1);
        pitStairs.push_back(Box("PitStep" + std::to_string(i), {(west - 4.5f) / 2, (top - 1) / 2, 5.1f},
                                {-4.5f - west, top + 1, 1.2f}));
    }
    // A loft 3.5 m up with no stairs, the saw on it; the ladder's climb ends at "tp_ladder" on the loft.
    const std::vector<std::string> loft = {
        Box("Loft", {-8.35f, 1.75f, -6}, {3.1f, 3.5f, 3}),
        R"({"name": "gm_Saw", "position": [-8.8, 3.55, -6], "collider": {"size": [0.1, 0.1, 0.5]}, "components": [{"type": "Saw"}]})",
        R"({"name": "tp_ladder", "position": [-8.0, 4.45, -6]})"};
    const std::string ladder =
        R"({"name": "ladder", "position": [-6.7, 1.75, -6], "collider": {"size": [0.12, 3.5, 0.6]}, "components": [{"type": "ladder"}]})";
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> expected;  // fragments, one per failure line, in order; empty: passes
    };
    auto meatIn = [](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "position": [0, -4.85, 0], "collider": {"size": [0.2, 0.1, 0.3]}, "components": [{"type": "Saw"}]})";
    };
    const std::string hint = R"({"name": "Hint", "position": [6.5, 1, 6.5], "collider": {"size": [1, 2, 1], "trigger": true}, "components": [{"type": "HintVolume"}]})";
    const Case cases[] = {
        {"an open doorway lets the player to the saw", Yard(Room("")), {}},
        {"a closed leaf seals the saw in", Yard(Room(R"("layer": "Default")")),
         {"unreachable from 'SpawnPoint': 'gm_Saw' at (7.00, 0.05, 6.50)"}},
        {"a leaf that is a door opens", Yard(Room(R"("components": [{"type": "DoorCode"}])")), {}},
        {"a hint volume in a sealed room is never entered", Yard(Room(R"("layer": "Default")", hint)),
         {"unreachable from 'SpawnPoint': 'Hint' at (6.50, 1.00, 6.50)"}},
        {"stairs of normal steps lead up", Yard(Join(stairs, {sawUp})), {}},
        {"a riser higher than the step offset does not",
         Yard(Join(ledge, {sawUp})), {"unreachable from 'SpawnPoint': 'gm_Saw' at (-8.80, 2.55, -6.00)"}},
        {"the ladder takes the player up to the loft", Yard(Join(loft, {ladder})), {}},
        {"without the ladder the loft is out of reach", Yard(loft),
         {"unreachable from 'SpawnPoint': 'gm_Saw'", "unreachable from 'SpawnPoint': 'tp_ladder'"}},
        {"a ladder walled in cannot be tapped, so it takes nobody up",
         Yard(Join(loft, {Box("CageE", {-6.1f, 1.75f, -6}, {0.2f, 3.5f, 1.6f}), Box("CageN", {-6.45f, 1.75f, -5.3f}, {0.7f, 3.5f, 0.2f}),
                          Box("CageS", {-6.45f, 1.75f, -6.7f}, {0.7f, 3.5f, 0.2f}), ladder})),
         {"'gm_Saw'", "'tp_ladder'", "'ladder'"}},
        {"a duct 1 m high is crawled through", Yard(tunnel(1.0f)), {}},
        {"a duct 0.6 m high is too low even crouching", Yard(tunnel(0.6f)),
         {"unreachable from 'SpawnPoint': 'gm_Saw' at (8.50, 0.05, -5.00)"}},
        {"an unfenced floor edge drops into the void", Yard({}, false), {"walkable edge over the void"}},
        {"a pit with sheer sides has no way back", Yard(pit, true, true),
         {"pit without a way back to 'SpawnPoint'"}},
        {"the same pit with stairs out of it", Yard(Join(pitStairs, pit), true, true), {}},
        {"the meat rests in its store under the ground until the knife cuts a piece",
         Yard({Box("MeatStore", {0, -5, 0}, {1, 0.2f, 1}), meatIn("gm_meat")}), {}},
        {"anything else put there is out of reach", Yard({Box("MeatStore", {0, -5, 0}, {1, 0.2f, 1}), meatIn("gm_Saw")}),
         {"unreachable from 'SpawnPoint': 'gm_Saw' at (0.00, -4.85, 0.00)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCheckReport r = Check(c.scene);
        ASSERT_EQ(r.failures.size(), c.expected.size()) << Lines(r);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NE(r.failures[i].find(c.expected[i]), std::string::npos) << Lines(r);
        EXPECT_GT(r.nodes, 1000);
    }
}

TEST_F(LevelCheckTest, AScenePlayerOrSpawnItCannotWalkFromIsReportedAsSuch) {
    const std::string floor = Box("Floor", {0, -0.25f, 0}, {20, 0.5f, 20});
    const std::string player = R"({"name": "FPSController", "position": [0, 0.92, 0],
   "character": {"center": [0, 0, 0], "height": 1.8, "radius": 0.33, "stepOffset": 0.32}})";
    struct Case {
        const char* what;
        std::string scene;
        const char* expected;
    };
    const Case cases[] = {
        {"no player", R"({"objects": [{"name": "SpawnPoint", "position": [0, 0.92, 0]}, )" + floor + "]}",
         "no 'FPSController' with a character body"},
        {"no spawn point", R"({"objects": [)" + player + ", " + floor + "]}", "no 'SpawnPoint' in the scene"},
        {"nothing under the spawn point", R"({"objects": [)" + player + R"(, {"name": "SpawnPoint", "position": [40, 0.92, 0]}, )" +
                                              floor + "]}",
         "no floor under 'SpawnPoint' at (40.00, 0.92, 0.00)"},
        {"the spawn point inside a wall", R"({"objects": [)" + player + R"(, {"name": "SpawnPoint", "position": [0, 0.92, 0]}, )" +
                                              floor + ", " + Box("Pillar", {0, 1.5f, 0.3f}, {1, 3, 0.4f}) + "]}",
         "the player's capsule does not fit at 'SpawnPoint'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelCheckReport r = Check(c.scene);
        ASSERT_EQ(r.failures.size(), 1u) << Lines(r);
        EXPECT_NE(r.failures[0].find(c.expected), std::string::npos) << Lines(r);
    }
}

}  // namespace
}  // namespace hush::test
