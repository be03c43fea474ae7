// Counts heap allocations while the player walks, looks around and holds an item. This binary replaces
// the global operator new, so it runs on its own.

#include "PlayerFixture.h"
#include "platform/ui/DragField.h"
#include "player/FirstPersonController.h"
#include "platform/ui/Joystick.h"
#include "state/VariblesGlobal.h"
#include "support/AllocationCounter.h"

namespace hush::test {
namespace {

using PlayerAllocation = PlayerFixture;

TEST_F(PlayerAllocation, WalkingAndLookingWithAnItemInHandAllocatesNothing) {
    LoadRig(Item("gm_Pistol", "Knife", {5, 0.5f, 5}));
    VariblesGlobal::PositionUP = true;
    VariblesGlobal::SelectObject = "Pistol";
    VariblesGlobal::BankaEnergyTime = 60;
    auto* stick = Get("Fixed Joystick").GetComponent<ui::Joystick>();
    auto* look = Get("TouchField").GetComponent<ui::DragField>();
    stick->SetInput({0.3f, 1});
    // Warm up: starts, the hand and its buttons, and every footstep clip once (clips are made on first use).
    for (int i = 0; i < 900; ++i) {
        look->InjectDrag({3, 1});
        VariblesGlobal::Ammo = i % 7;
        RunFrames(1);
    }
    auto* controller = Player().GetComponent<FirstPersonController>();
    int steps = controller->footsteps();
    long before = hush::test::AllocationCount();
    for (int i = 0; i < 300; ++i) {
        look->InjectDrag({3, (i % 40) < 20 ? 1.0f : -1.0f});
        VariblesGlobal::Ammo = i % 7;
        RunFrames(1);
    }
    EXPECT_EQ(hush::test::AllocationCount() - before, 0);
    EXPECT_TRUE(Shown("FPS_pistol"));
    EXPECT_GT(controller->footsteps(), steps + 3);  // it really walked
}

}  // namespace
}  // namespace hush::test
