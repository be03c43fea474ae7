/*
 * Drives gamepads through the input system and checks what reaches the joystick, the look field
 * and the world. Most tests use virtual pads, whose axes and buttons are set by instance id and
 * take effect at the next frame. The last one goes through SDL itself: it attaches a virtual
 * controller, lets SDL queue its events and hands them to the input system, then detaches it
 * again.
 */
#include <SDL2/SDL.h>

#include "InputFixture.h"

using namespace hush;
using namespace hush::test;

namespace {
using Gamepad = InputFixture;

// SDL reads cdevice.which in two ways: a device index when a controller is added, an instance id
// when it is removed.
SDL_Event DeviceEvent(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}
}  // namespace

// The dead zone works on the length of the stick vector, not on each axis. (0.6, -0.8) has length
// 1 and keeps its value, where a per-axis zone of 0.2 would give 0.5 and 0.75. (0.15, 0.1) is
// about 0.18 long, so it counts as rest.
TEST_F(Gamepad, LeftStickMovesWithARescaledDeadZoneAndTheDpadToo) {
    input->AddVirtualGamepad(7);
    struct Case { float x, y; Vector2 axes; };
    const Case cases[] = {
        {0.6f, -0.8f, {0.6f, 0.8f}},   // full deflection up-right; SDL's y grows downwards
        {0.3f, 0, {0.125f, 0}},        // (0.3 - 0.2) / 0.8
        {0.15f, 0.1f, {0, 0}},         // inside the dead zone
        {-1, 0, {-1, 0}},
    };
    for (const Case& k : cases) {
        input->GamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, k.x);
        input->GamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, k.y);
        Frame();
        const std::string at = std::to_string(k.x) + "," + std::to_string(k.y);
        ExpectVec(joystick->Direction(), k.axes, at);
    }
    // The last case left the stick at full left. Centring it makes the d-pad the one source of
    // movement.
    input->GamepadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0);
    input->GamepadButton(7, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Frame();
    ExpectVec(joystick->Direction(), {0, 1}, "d-pad up");
    input->GamepadAxis(9, SDL_CONTROLLER_AXIS_LEFTX, 1);  // no such pad
    Frame();
    ExpectVec(joystick->Direction(), {0, 1}, "an unknown instance is ignored");
}

TEST_F(Gamepad, RightStickLooksAtTheConfiguredSpeedAndSouthTapsTheCentre) {
    input->AddVirtualGamepad(3);
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 1);
    Frame();
    // 900 px/s on a 1080-pixel screen, so 600 px/s at 720 pixels: 10 px in a 1/60 s frame.
    ExpectVec(field->frameDelta(), {10, 0}, "right stick", 0.01f);
    // Centred first, so that the next frame's delta comes from the vertical axis alone.
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 0);
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTY, -1);
    Frame();
    ExpectVec(field->frameDelta(), {0, -10}, "stick up looks up (negative screen y)", 0.01f);
    input->GamepadAxis(3, SDL_CONTROLLER_AXIS_RIGHTY, 0);

    pickName = "Crate";
    // The south button acts as a pointer at the screen centre: button down is the press, button up
    // the release, each seen at the next frame.
    input->GamepadButton(3, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(crate->downs, 1);
    ExpectVec(picks.back(), {640, 360}, "the screen centre");
    input->GamepadButton(3, SDL_CONTROLLER_BUTTON_A, false);
    Frame();
    EXPECT_EQ(crate->ups, 1);
}

TEST_F(Gamepad, HotPlugByInstanceIdAndDevicesThatAreNotThere) {
    // An "added" event for a device index with nothing behind it is reported, not fatal.
    input->HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEADDED, 42));
    Frame();
    EXPECT_TRUE(ExpectLog(LogLevel::Warning, "gamepad at device index 42 could not be opened"));
    EXPECT_EQ(input->gamepadCount(), 0);
    input->HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, 42));  // never added
    Frame();

    input->AddVirtualGamepad(5);
    input->AddVirtualGamepad(6);
    pickName = "Door";
    input->GamepadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -1);
    input->GamepadButton(5, SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(door->downs, 1);
    ExpectVec(joystick->Direction(), {0, 1}, "pad 5 pushes forward");

    // Removal has to undo what the pad was holding. Without that the stick would keep pushing
    // forward and the door would wait for a release that can no longer come.
    input->HandleEvent(DeviceEvent(SDL_CONTROLLERDEVICEREMOVED, 5));
    Frame();
    EXPECT_FALSE(input->HasGamepad(5));
    EXPECT_TRUE(input->HasGamepad(6));
    ExpectVec(joystick->Direction(), {0, 0}, "a pulled pad stops moving the player");
    EXPECT_EQ(door->ups, 1) << "its held tap is released";
    input->GamepadAxis(5, SDL_CONTROLLER_AXIS_LEFTY, -1);  // late events of the gone pad
    Frame();
    ExpectVec(joystick->Direction(), {0, 0}, "late events ignored");
}

// A real SDL game controller: a virtual device attached and detached at run time.
TEST_F(Gamepad, SdlVirtualControllerIsOpenedReadAndClosedOnRemoval) {
    if (!input->OpenDevices()) GTEST_SKIP() << "no SDL game controller support here";
    // SDL_GameControllerUpdate reads the devices and queues events. The loop empties that queue
    // into the input system, and the frame then applies them.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->HandleEvent(e);
        Frame();
    };
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Hush test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test needs its own handle to set the virtual axis. It also gives the instance id, which
    // names the device from here on; the index is just a place in the current device list.
    SDL_Joystick* device = SDL_JoystickOpen(index);
    ASSERT_NE(device, nullptr) << SDL_GetError();
    const int instance = SDL_JoystickInstanceID(device);
    pump();
    ASSERT_TRUE(input->HasGamepad(instance)) << "opened on SDL_CONTROLLERDEVICEADDED";
    EXPECT_TRUE(ExpectLog(LogLevel::Info, "gamepad connected"));

    // 32767 is the top of SDL's signed 16-bit axis range, so it must arrive as 1.
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pump();
    pump();
    ExpectVec(joystick->Direction(), {1, 0}, "axis through SDL_CONTROLLERAXISMOTION");

    SDL_JoystickClose(device);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(input->HasGamepad(instance));
    ExpectVec(joystick->Direction(), {0, 0}, "removed");
}
