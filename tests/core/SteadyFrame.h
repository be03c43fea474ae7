#pragma once
// A scene of many small behaviours doing what game scripts do every frame: read the clock, move and turn
// their object, count timers, wait in coroutines, find an object by name now and then.
#include <string>

#include "platform/core/Engine.h"

namespace hush::test {

class Wanderer : public Behaviour {
public:
    void Start() override { StartCoroutine(Pulse()); }
    void Update() override {
        timer += Time::deltaTime();
        transform().Translate(Vector3::forward() * (0.5f * Time::deltaTime()));
        transform().Rotate({0, 30 * Time::deltaTime(), 0});
        if (timer > 2.0f) {
            timer = 0;
            target = engine().Find("Wanderer7");
        }
    }
    void FixedUpdate() override { ++fixedSteps; }
    Coroutine Pulse() {
        for (;;) {
            co_await WaitSeconds(0.25);
            ++pulses;
        }
    }
    float timer = 0;
    int fixedSteps = 0;
    int pulses = 0;
    GameObject* target = nullptr;
};

// Builds `count` objects with a Wanderer each (every tenth one has a child).
inline void BuildWanderers(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& o = engine.CreateObject("Wanderer" + std::to_string(i));
        o.transform.SetPosition({static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        o.AddComponent<Wanderer>();
        if (i % 10 == 0) engine.CreateObject("Part" + std::to_string(i), &o.transform);
    }
}

}  // namespace hush::test
