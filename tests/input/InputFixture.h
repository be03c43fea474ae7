/*
 * Sets up the scene, the recording behaviours and the pointers that the input tests share. A test
 * feeds device input to the input system and runs a frame; the event system then passes presses to
 * the UI, and the world picker chooses the object behind them. The probes and the click counter
 * record what arrived. The picker is a stub: it answers with the object named in pickName,
 * wherever the press was.
 */
#pragma once
// A 1280x720 play screen (canvas scale 2/3): a full-screen look field, the "Fixed Joystick" at the bottom
// left (screen rect 40,480 200x200, centre 140,580, radius 100 px), the drop button "Drop" at the bottom
// right (1140,580 100x100) bound to Target's Counter.Count, and two world objects the picker can return.
#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragField.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace hush::test {

class Counter : public Behaviour {
public:
    void Count() { ++count; }
    int count = 0;
};

// Records what a world object hears, and what the UI said at its release.
class WorldProbe : public Behaviour {
public:
    // The event system is asked inside the callback because its answer belongs to the press being
    // delivered. A later frame may answer differently.
    void OnPointerDown() override {
        ++downs;
        onControlAtPress = ui::EventSystem::Current()->PressedOnControl();
    }
    void OnPointerUp() override {
        ++ups;
        auto* es = ui::EventSystem::Current();
        overUiAtRelease = es->IsPointerOverUI();
        onControlAtRelease = es->PressedOnControl();
        // Nothing selected is stored as an empty string, which tests compare against directly.
        selectedAtRelease = es->selected() ? es->selected()->name : "";
    }
    int downs = 0, ups = 0;
    bool overUiAtRelease = false;
    bool onControlAtPress = false, onControlAtRelease = false;  // PressedOnControl() then
    std::string selectedAtRelease;
};

// Has to run before the scene loads, since the scene refers to the Counter type and its Count
// action by name. The static guard registers them once per process, although the fixture
// constructor runs for each test.
inline void RegisterInputTestClasses() {
    static bool done = [] {
        ui::RegisterUiComponents();
        Registry::Instance().Add<Counter>("Counter").Action("Count", &Counter::Count);
        return true;
    }();
    (void)done;
}

class InputFixture : public EngineFixture {
protected:
    InputFixture() {
        RegisterInputTestClasses();
        input = &input::InputSystem::Of(engine());
        input->SetScreenSize({1280, 720});
        // Reads pickName at the time of the call, so a test can change the target between press
        // and release. An empty name means that the press hits no world object.
        input->SetWorldPicker([this](Vector2 pixel, Vector2 screen) -> GameObject* {
            picks.push_back(pixel);
            EXPECT_EQ(screen, (Vector2{1280, 720}));
            return pickName.empty() ? nullptr : engine().Find(pickName);
        });
        // Canvas sizes are in reference pixels: at scale 2/3 the joystick's 300 becomes 200 on
        // screen and its margin of 60 becomes 40. TouchField stands first among its siblings, so
        // the joystick and the button lie above it and get the press where they overlap. Its image
        // is fully transparent but still takes touches.
        LoadScene(R"({"objects": [
          {"name": "Canvas", "canvas": {}},
          {"name": "TouchField", "parent": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
           "image": {"color": [1, 1, 1, 0]}, "dragField": {}},
          {"name": "Fixed Joystick", "parent": "Canvas",
           "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [60, -60], "sizeDelta": [300, 300]},
           "image": {"sprite": "ring"}, "joystick": {},
           "children": [{"name": "Handle", "rect": {"sizeDelta": [100, 100]}, "image": {"sprite": "circle"}}]},
          {"name": "Drop", "parent": "Canvas",
           "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-60, -60], "sizeDelta": [150, 150]},
           "image": {}, "button": {"onClick": ["Target/Counter/Count"]}},
          {"name": "Target", "components": [{"type": "Counter"}]},
          {"name": "Crate"},
          {"name": "Door"}
        ]})");
        crate = &Get("Crate").AddComponent<WorldProbe>();
        door = &Get("Door").AddComponent<WorldProbe>();
        joystick = Get("Fixed Joystick").GetComponent<ui::Joystick>();
        field = Get("TouchField").GetComponent<ui::DragField>();
        counter = Get("Target").GetComponent<Counter>();
        events = &ui::EventSystem::Of(engine());
        RunFrames(1);
    }
    void Frame() { RunFrames(1); }
    // Measured in reference pixels with y down, unlike the joystick's axes, where up is positive.
    Vector2 HandleOffset() { return Get("Handle").GetComponent<ui::RectTransform>()->anchoredPosition; }

    input::InputSystem* input = nullptr;
    ui::EventSystem* events = nullptr;
    ui::Joystick* joystick = nullptr;
    ui::DragField* field = nullptr;
    Counter* counter = nullptr;
    WorldProbe* crate = nullptr;
    WorldProbe* door = nullptr;
    std::string pickName;
    std::vector<Vector2> picks;
};

inline void ExpectVec(Vector2 actual, Vector2 expected, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

}  // namespace hush::test
