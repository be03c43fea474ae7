#pragma once
// A 60 × 60 m test level as scene JSON: a 6 × 6 grid of 10 m rooms whose walls have 1.2 m doorways, each
// with a closed door the navmesh ignores (or, with `doorAreas`, a door that marks a nav area of its own,
// "Door0", "Door1", ..., open); two pieces of furniture per room; stairs up to a gallery.
#include <string>

namespace hush::bench {

inline std::string TestLevelJson(bool doorAreas = false) {
    std::string objects;
    int n = 0;
    int doors = 0;
    auto door = [&] {
        return doorAreas ? R"(, "navArea": {"name": "Door)" + std::to_string(doors++) + R"("})"
                         : std::string(R"(, "navSurface": {"area": "ignore"})");
    };
    auto num = [](float v) { return std::to_string(v); };
    auto box = [&](float x, float y, float z, float sx, float sy, float sz, const std::string& extra = "") {
        if (!objects.empty()) objects += ",\n";
        objects += R"({"name": "B)" + std::to_string(n++) + R"(", "position": [)" + num(x) + "," + num(y) + "," + num(z) +
                   R"(], "collider": {"size": [)" + num(sx) + "," + num(sy) + "," + num(sz) + "]}" + extra + "}";
    };
    box(0, -0.5f, 0, 60, 1, 60);
    for (int line = 0; line <= 6; ++line) {
        float c = -30 + 10.0f * static_cast<float>(line);
        for (int seg = 0; seg < 6; ++seg) {
            float a = -30 + 10.0f * static_cast<float>(seg);
            bool outer = line == 0 || line == 6;
            if (outer) {
                box(c, 1.5f, a + 5, 0.2f, 3, 10);
                box(a + 5, 1.5f, c, 10, 3, 0.2f);
                continue;
            }
            // Walls along z at x = c, and along x at z = c, each with a doorway in the middle.
            box(c, 1.5f, a + 2.2f, 0.2f, 3, 4.4f);
            box(c, 1.5f, a + 7.8f, 0.2f, 3, 4.4f);
            box(c, 1.0f, a + 5, 0.1f, 2, 1.2f, door());
            box(a + 2.2f, 1.5f, c, 4.4f, 3, 0.2f);
            box(a + 7.8f, 1.5f, c, 4.4f, 3, 0.2f);
            box(a + 5, 1.0f, c, 1.2f, 2, 0.1f, door());
        }
    }
    for (int rx = 0; rx < 6; ++rx)
        for (int rz = 0; rz < 6; ++rz) {
            float x = -25 + 10.0f * static_cast<float>(rx), z = -25 + 10.0f * static_cast<float>(rz);
            box(x - 2.5f, 0.4f, z + 2.5f, 1.5f, 0.8f, 0.8f);
            box(x + 2.5f, 0.9f, z - 2.5f, 1.0f, 1.8f, 0.6f, R"(, "navSurface": {"area": "obstacle"})");
        }
    // Stairs in the room at (5, 5): ten steps of 0.2 m up to a gallery at 2 m.
    for (int i = 0; i < 10; ++i) {
        float top = 0.2f * static_cast<float>(i + 1);
        box(5, top / 2, 1.0f + 0.3f * static_cast<float>(i), 1.5f, top, 0.3f);
    }
    box(5, 1.5f, 6.5f, 9.6f, 1, 2.8f);
    return R"({"objects": [{"name": "Level", "navSurface": {}, "children": [
)" + objects + "]}]}";
}

}  // namespace hush::bench
