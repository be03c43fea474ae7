#pragma once
// The player's test rig on a walkable floor, with the real hunter prefabs, the catch panels, "SpawnPoint",
// the death counter and the five patrol spots of the house (load it as "game" to patrol them).
#include <string>
#include <string_view>

#include "antagonists/HumanMa.h"
#include "antagonists/HumanPa.h"
#include "player/PlayerFixture.h"

namespace hush::test {

class HunterFixture : public PlayerFixture {
protected:
    HunterFixture();

    // The rig with the player at `player`, a grandmother and/or grandfather at their places facing +Z,
    // and `extra` entries. Runs one frame, so every Start has run.
    void LoadHunters(Vector3 player, bool grandma, bool grandpa, std::string_view extra = "",
                     const std::string& sceneName = "test", bool rewards = false);
    HumanMa& Ma() { return *Get("GrandMA").GetComponent<HumanMa>(); }
    HumanPa& Pa() { return *Get("GrandPA").GetComponent<HumanPa>(); }
    // Puts the player at a world position (its body's centre), standing on the floor.
    void PlacePlayer(Vector3 position) { MovePlayer(position); }
    // The player's body centre at a floor point (x, z).
    static Vector3 On(float x, float z) { return {x, 0.9f, z}; }
    static std::string Wall(std::string_view name, Vector3 position, Vector3 size);

    static constexpr Vector3 kMaStart{0, 0, 0};
    static constexpr Vector3 kPaHome{-12, 0, 0};
    static constexpr Vector3 kSpawn{12, 0.9f, 12};
};

}  // namespace hush::test
