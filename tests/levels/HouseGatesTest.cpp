// The chain's gates in the real house: with a doorway of the chain shut, what lies behind it can no
// longer be reached, so nothing walks round a door, and each place_* marker sits in its doorway.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "main/GameSetup.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hush::test {
namespace {

struct Gate {
    const char* what;
    std::vector<const char*> shut;    // markers of the doorways closed for this case
    std::vector<const char*> behind;  // what must then be out of reach
};

class HouseGates : public testing::Test {
protected:
    HouseGates() { RegisterAllClasses(); }

    LevelCheckReport CheckWithShut(const std::vector<const char*>& markers, const char* explain) {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem(std::make_unique<PhysicsWorld>());
        Result<void> loaded = engine_->LoadSceneNow("game");
        EXPECT_TRUE(loaded) << (loaded ? "" : loaded.error());
        for (const char* name : markers) {
            GameObject* marker = engine_->Find(name);
            if (!marker) {
                ADD_FAILURE() << "no marker " << name;
                continue;
            }
            // A block filling the doorway from below its floor to above its lintel.
            GameObject& block = engine_->CreateObject(std::string("Shut_") + name);
            block.transform.SetPosition(marker->transform.position());
            Collider& c = block.AddComponent<Collider>();
            c.size = {1.6f, 4.4f, 1.6f};
            c.Refresh();
        }
        LevelCheckOptions options;
        options.explain = explain;
        return CheckLevel(*engine_, options);
    }

    std::unique_ptr<Engine> engine_;
};

bool ReportsUnreachable(const LevelCheckReport& r, const std::string& name) {
    return std::any_of(r.failures.begin(), r.failures.end(), [&](const std::string& f) {
        return f.find("unreachable from 'SpawnPoint': '" + name + "'") != std::string::npos;
    });
}

TEST_F(HouseGates, EachShutDoorwayCutsOffWhatLiesBehindIt) {
    const Gate gates[] = {
        {"the code door alone keeps the workshop", {"place_DoorCode"}, {"gm_wheel2", "place_Workbench"}},
        {"the red door and the pantry's barrels keep the basement",
         {"place_DoorRed", "place_ActionBochka"}, {"gm_crowbar", "place_Ventilyaciya", "place_SafeZone", "place_RedCabel"}},
        {"the breakable wall keeps the second stun-gun part", {"place_WallBreak"}, {"place_PartPistol2"}},
        {"the screwed cover keeps the crowbar", {"place_Krishka"}, {"gm_crowbar"}},
        {"the grate keeps the storage room", {"place_DoorReshetka"}, {"gm_jerrycan", "place_Batteries"}},
        {"the green door and the side doors keep the garage",
         {"place_DoorGreen", "place_Dver", "place_Dver2"}, {"place_Car", "spawnSpawnWheel1"}},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.what);
        LevelCheckReport r = CheckWithShut(g.shut, g.behind.front());
        std::string route;  // how the walk got round the gate, if it did
        for (const std::string& step : r.route) route += "\n  " + step;
        for (const char* name : g.behind) EXPECT_TRUE(ReportsUnreachable(r, name)) << name << route;
        // The gate cuts off only the rooms behind it: the rest of the house is still walked.
        EXPECT_FALSE(ReportsUnreachable(r, "gm_Saw"));
        EXPECT_FALSE(ReportsUnreachable(r, "tp_ladder"));
    }
}

}  // namespace
}  // namespace hush::test
