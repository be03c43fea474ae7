#pragma once
// The physics fixture plus the navigation system, and scene pieces for small levels.
#include <string>

#include "physics/PhysicsFixture.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavWorld.h"

namespace hush::test {

class NavFixture : public PhysicsFixture {
protected:
    NavFixture() {
        RegisterNavComponents();
        nav_ = &engine().AddSystem(std::make_unique<NavWorld>());
    }
    NavWorld& nav() { return *nav_; }
    NavAgent& Agent(std::string_view name) { return *Get(name).GetComponent<NavAgent>(); }

    // Runs frames until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            RunFrames(1);
            if (done()) return true;
        }
        return false;
    }

private:
    NavWorld* nav_ = nullptr;
};

// A box object as scene JSON: centre, size, extra members (e.g. a "navSurface" or "components").
inline std::string Box(const std::string& name, Vector3 c, Vector3 s, const std::string& extra = "") {
    auto f = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "position": [)" + f(c.x) + "," + f(c.y) + "," + f(c.z) +
           R"(], "collider": {"size": [)" + f(s.x) + "," + f(s.y) + "," + f(s.z) + "]}" +
           (extra.empty() ? "" : ", " + extra) + "}";
}

}  // namespace hush::test
