#pragma once
// The items the player can hold, in one table: the value of SelectObject, the hand model shown for it (a
// model under the hand "FPSHand2"), the hand's pose flag, the item's world object, and the offset (world
// axes) from the drop point "FPSimpulse" at which a drop puts it. In the declared order of MeHuman's
// fields. MeHuman, the test rigs and the rig's asset generator (tools/levels/player_assets.py reads this
// file) take their names from here.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/math/Vector.h"

namespace hush {

struct HeldItem {
    const char* name;
    const char* handName;
    const char* flag;
    const char* worldName;
    Vector3 dropOffset;
};

inline constexpr std::array<HeldItem, 21> kHeldItems{{
    {"KeyDark", "FPS_keyDark", "keypos", "gm_KeyDark", {}},
    {"KeyGreen", "FPS_keyGreen", "keypos", "gm_KeyGreen", {}},
    {"KeyRed", "FPS_keyRed", "keypos", "gm_KeyRed", {}},
    {"Saw", "FPS_saw", "sawpos", "gm_Saw", {0, 0, -0.3f}},
    {"Pistol", "FPS_pistol", "pistol", "gm_Pistol", {}},
    {"Crowbar", "FPS_crowbar", "sawpos", "gm_crowbar", {0.6f, 0, 0.3f}},
    {"Axe", "FPS_axe", "sawpos", "gm_axe", {0.6f, 0, 0}},
    {"Screwdriver", "FPS_screwdriver", "sawpos", "gm_screwdriver", {0, 0, -0.1f}},
    {"Knife", "FPS_knife", "sawpos", "gm_knife", {0.1f, 0, 0}},
    {"wrench01", "FPS_wrench01", "sawpos", "gm_wrench01", {0.1f, 0, 0}},
    {"Kusachki", "FPS_kusachki", "sawpos", "gm_kusachki", {0.3f, 0, 0}},
    {"Wood", "FPS_wood", "wood", "gm_wood", {0.2f, 0.24f, -1.5f}},
    {"Code", "FPS_tabcode", "keypos", "gm_tabcode", {}},
    {"Molotok", "FPS_molotok", "sawpos", "gm_molotok", {}},
    {"wheel1", "FPS_wheel", "wood", "gm_wheel1", {}},
    {"wheel2", "FPS_wheel", "wood", "gm_wheel2", {}},
    {"jerrycan", "FPS_jerrycan", "wood", "gm_jerrycan", {}},
    {"keycar", "FPS_keycar", "keypos", "gm_keycar", {}},
    {"canoePaddle", "FPS_canoe_paddle", "sawpos", "gm_canoe_paddle", {}},
    {"map", "FPS_map", "wood", "gm_map", {}},
    {"meat", "FPS_meat", "wood", "gm_meat", {}},
}};

// The hand models, each once (both wheels share "FPS_wheel"), in the table's order.
inline constexpr std::size_t kHandModelCount = 20;
inline constexpr std::array<const char*, kHandModelCount> kHandModels = [] {
    std::array<const char*, kHandModelCount> out{};
    std::size_t n = 0;
    for (const HeldItem& item : kHeldItems) {
        bool seen = false;
        for (std::size_t i = 0; i < n; ++i) seen = seen || std::string_view(out[i]) == item.handName;
        if (!seen) out[n++] = item.handName;
    }
    return out;
}();
static_assert(kHandModels.back() != nullptr, "kHandModelCount is the number of distinct hand models");

// The item of that SelectObject value; nullptr for an empty hand or an unknown name.
inline const HeldItem* FindHeldItem(std::string_view name) {
    for (const HeldItem& item : kHeldItems)
        if (name == item.name) return &item;
    return nullptr;
}

}  // namespace hush
