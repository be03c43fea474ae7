// The chain's gates in the real village: with a doorway of the chain shut, what lies behind it can no
// longer be reached (not round the door, nor by wading the river), while the rest of the village still is.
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

class VillageGates : public testing::Test {
protected:
    VillageGates() { RegisterAllClasses(); }

    LevelCheckReport CheckWithShut(const std::vector<const char*>& markers, const char* explain) {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<Engine>();
        engine_->AddSystem(std::make_unique<PhysicsWorld>());
        Result<void> loaded = engine_->LoadSceneNow("game2");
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

TEST_F(VillageGates, EachShutDoorwayCutsOffWhatLiesBehindIt) {
    const Gate gates[] = {
        {"the green door keeps the hammer", {"place_DoorGreen"}, {"gm_molotok"}},
        {"the red door keeps the nails, the knife and the big meat", {"place_DoorRed"}, {"Gvozdi", "gm_knife", "meatbig"}},
        {"the dark door keeps the paddle", {"place_doorKeyDark"}, {"gm_canoe_paddle"}},
        {"the grandparents' door keeps the safe and its key", {"place_DoorHouse"}, {"gm_KeyDark", "CameraHide1"}},
        {"the electrified gate alone keeps the bridge, even from the river", {"place_DoorGame2"},
         {"Game2FinishMost", "place_Game2FinishMost"}},
    };
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.what);
        LevelCheckReport r = CheckWithShut(g.shut, g.behind.front());
        std::string route;  // how the walk got round the gate, if it did
        for (const std::string& step : r.route) route += "\n  " + step;
        for (const char* name : g.behind) EXPECT_TRUE(ReportsUnreachable(r, name)) << name << route;
        // The gate cuts off only what is behind it: the canoe, the lookout and the river's fall still are.
        EXPECT_FALSE(ReportsUnreachable(r, "Canoe"));
        EXPECT_FALSE(ReportsUnreachable(r, "RedCabel"));
        EXPECT_FALSE(ReportsUnreachable(r, "game2MostDeathTtrigger"));
    }
}

}  // namespace
}  // namespace hush::test
