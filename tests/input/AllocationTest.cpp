// Counts heap allocations while every device drives the UI and the world each frame. This binary replaces
// the global operator new, so it runs on its own.

#include "InputFixture.h"
#include "support/AllocationCounter.h"

using namespace hush;
using InputAllocation = test::InputFixture;

TEST_F(InputAllocation, SteadyFramesWithEveryDeviceAllocateNothing) {
    pickName = "Crate";
    input->AddVirtualGamepad(1);
    input->TouchDown(0, {140, 580});  // a finger on the joystick
    input->TouchDown(1, {700, 300});  // and one on the look field
    auto frame = [&](int i) {
        picks.clear();  // the fixture records picks; keep its storage steady
        const float wobble = static_cast<float>(i % 20);
        input->TouchMove(0, {150 + wobble, 570});
        input->TouchMove(1, {700 + wobble, 300 - wobble});
        input->GamepadAxis(1, SDL_CONTROLLER_AXIS_RIGHTX, (i % 2) ? 0.5f : -0.5f);
        if (i % 30 == 0) input->KeyDown("W");
        if (i % 30 == 15) input->KeyUp("W");
        if (i % 15 == 0) input->TouchDown(2, {1190, 630});  // the drop button, with the crate behind it
        if (i % 15 == 5) input->TouchUp(2);
        if (i % 40 == 0) input->InjectLook({1, 1});
        RunFrames(1);
    };
    for (int i = 0; i < 120; ++i) frame(i);  // warm up: every vector reaches its size
    const long before = test::AllocationCount();
    for (int i = 120; i < 420; ++i) frame(i);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(counter->count, 28) << "the clicks really happened";
    EXPECT_EQ(crate->ups, 28);
    EXPECT_TRUE(joystick->isHeld());
}
