// Per-frame cost of the play HUD: laying it out for drawing, hit-testing a pointer, and a whole engine
// frame with two fingers down (joystick and look field) and a key held.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragField.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
using namespace hush;

// One vector serves as both anchors and the pivot, so pos is the offset between matching points of
// element and parent. The stick's {0, 1}, {60, -60} and size 300 cover x 60 to 360 and y 360 to
// 660 on an unscaled 1280x720 canvas.
ui::RectTransform& Element(Engine& e, const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                           Vector2 size) {
    GameObject& o = e.CreateObject(name, parent);
    auto& rt = o.AddComponent<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

// A HUD like the game's: look field, joystick, a row of action buttons with labels, counters, overlays.
struct Hud {
    // Must stay declared before input, whose initializer looks the input system up in this engine.
    Engine engine{std::filesystem::temp_directory_path()};
    input::InputSystem& input = input::InputSystem::Of(engine);
    Hud() {
        input.SetScreenSize({1280, 720});
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<ui::Canvas>();
        Transform* c = &canvas.transform;
        auto& field = Element(engine, "TouchField", c, {0, 0}, {}, {0, 0});
        // Element left both anchors at {0, 0}; moving only the maximum stretches the zero-sized
        // field over its whole parent.
        field.anchorMax = {1, 1};
        field.gameObject().AddComponent<ui::Image>().color = Color::clear();
        field.gameObject().AddComponent<ui::DragField>();
        auto& stick = Element(engine, "Fixed Joystick", c, {0, 1}, {60, -60}, {300, 300});
        stick.gameObject().AddComponent<ui::Image>();
        stick.gameObject().AddComponent<ui::Joystick>();
        Element(engine, "Handle", &stick.transform(), {0.5f, 0.5f}, {}, {100, 100}).gameObject().AddComponent<ui::Image>();
        for (int i = 0; i < 12; ++i) {
            // Four columns by three rows, counted from the {1, 1} corner. Button 5 is column 1,
            // row 1, so its offset is -60 - 170 = -230 both ways; the 170 step leaves gaps of 20
            // between buttons of 150.
            auto& b = Element(engine, "Button" + std::to_string(i), c, {1, 1}, {-60.0f - 170 * (i % 4), -60.0f - 170 * (i / 4)},
                              {150, 150});
            b.gameObject().AddComponent<ui::Image>().sprite = "rounded";
            b.gameObject().AddComponent<ui::Button>();
            auto& label = Element(engine, "Label" + std::to_string(i), &b.transform(), {0.5f, 0.5f}, {}, {140, 40});
            label.gameObject().AddComponent<ui::Text>().text = "Drop";
        }
        // A step of 90 leaves gaps of 10 between icons of 80; the last starts at 40 + 810 = 850
        // and ends at 930.
        for (int i = 0; i < 10; ++i)
            Element(engine, "Icon" + std::to_string(i), c, {0, 0}, {40.0f + 90 * i, 40}, {80, 80})
                .gameObject().AddComponent<ui::Image>();
        // These frames run before any benchmark loop starts, so the first frames of the new
        // objects are not timed.
        engine.RunFrames(2);
    }
};
}  // namespace

static void BM_HudDrawList(benchmark::State& state) {
    Hud hud;
    ui::EventSystem& es = ui::EventSystem::Of(hud.engine);
    for (auto _ : state) benchmark::DoNotOptimize(es.DrawList().size());
}
BENCHMARK(BM_HudDrawList);

static void BM_HudRaycast(benchmark::State& state) {
    Hud hud;
    ui::EventSystem& es = ui::EventSystem::Of(hud.engine);
    for (auto _ : state) benchmark::DoNotOptimize(es.Raycast({700, 300}));
}
BENCHMARK(BM_HudRaycast);

static void BM_HudFrameTwoFingersAndAKey(benchmark::State& state) {
    Hud hud;
    // The point lies inside the stick's rectangle, 60 to 360 by 360 to 660. Neither finger nor the
    // key is released, so all three stay down through the timed frames.
    hud.input.TouchDown(0, {140, 580});
    hud.input.TouchDown(1, {700, 300});
    hud.input.KeyDown("W");
    // Handles the presses before timing, so the loop measures held input only.
    hud.engine.RunFrames(1);
    int i = 0;
    for (auto _ : state) {
        // Runs 1 to 19, then 0, and repeats, so both fingers change position before every frame
        // yet stay within 19 units of their base points.
        const float w = static_cast<float>(++i % 20);
        hud.input.TouchMove(0, {150 + w, 570});
        hud.input.TouchMove(1, {700 + w, 300 - w});
        hud.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_HudFrameTwoFingersAndAKey);
