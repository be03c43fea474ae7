#pragma once
// The layer table: every object is on one named layer. Scene files name the layer ("layer": "Bot"),
// physics queries take a LayerMask built from names, and the collision matrix says which layers' colliders
// meet (contacts and triggers alike). The names are fixed here, in one place:
//   "Default"         world geometry and everything not named otherwise;
//   "Player"          the player's body; the default query mask looks past it, so a ray aimed at the
//                     player's head is not stopped by the capsule around it;
//   "Ignore Raycast"  seen by no query that uses the default mask;
//   "PlayerHead"      the player's head collider, what the hunters' sight ray looks for;
//   "Bot"             the hunters' bodies;
//   "Trigger"         volumes (hiding spots, safe zones, hints): the default mask looks through them, so
//                     neither a tap nor a line of sight stops at an invisible box;
//   "Item"            things to pick up;  "Bullet" projectiles;  "UI" canvas elements (they meet nothing).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hush {

struct Layers {
    static constexpr int Count = 32;  // bits of a mask; the named ones come first
    static constexpr std::array<std::string_view, 9> kNames = {
        "Default", "Player", "Ignore Raycast", "PlayerHead", "Bot", "Trigger", "Item", "Bullet", "UI"};
    static constexpr int Default = 0, Player = 1, IgnoreRaycast = 2, PlayerHead = 3, Bot = 4, Trigger = 5,
                         Item = 6, Bullet = 7, UI = 8;

    // The layer of that name, or -1.
    static constexpr int NameToLayer(std::string_view name) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == name) return static_cast<int>(i);
        return -1;
    }
    // The layer's name, or "" for an unnamed layer.
    static constexpr std::string_view LayerToName(int layer) {
        return layer >= 0 && layer < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(layer)] : "";
    }
    // "\"Default\", \"Player\", ..." for messages.
    static std::string NameList();

    // ---- the collision matrix (symmetric; process-wide, like the game's physics settings) ----
    static bool Collide(int a, int b) {
        if (a < 0 || b < 0 || a >= Count || b >= Count) return false;
        return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
    }
    // Pairs of these layers meet or pass through each other from the next physics step on.
    static void SetCollision(int a, int b, bool collide);
    // Back to the game's matrix (tests that change it restore it).
    static void ResetCollisions();

private:
    static constexpr std::array<std::uint32_t, Count> DefaultMatrix();
    static std::array<std::uint32_t, Count> matrix_;
};

constexpr std::array<std::uint32_t, Layers::Count> Layers::DefaultMatrix() {
    std::array<std::uint32_t, Count> m{};
    for (auto& row : m) row = ~0u;
    auto off = [&m](int a, int b) {
        m[static_cast<std::size_t>(a)] &= ~(1u << b);
        m[static_cast<std::size_t>(b)] &= ~(1u << a);
    };
    // Canvas elements carry colliders only for the pointer.
    for (int l = 0; l < Count; ++l) off(UI, l);
    // The shot leaves the muzzle in front of the player's eyes: it must not hit the one who fired it.
    off(Bullet, Player);
    off(Bullet, PlayerHead);
    // The head rides inside the body; volumes never need to hear of each other.
    off(Player, PlayerHead);
    off(Trigger, Trigger);
    return m;
}

// A set of layers for a query. Built from names so that no code spells layer numbers:
//   static const LayerMask sight = LayerMask::Of({"Default", "PlayerHead", "Bot"});
class LayerMask {
public:
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

    // The named layers; an unknown name is logged and adds nothing (a compile error in a constant).
    static constexpr LayerMask Of(std::initializer_list<std::string_view> names) {
        std::uint32_t bits = 0;
        for (std::string_view n : names) {
            int layer = Layers::NameToLayer(n);
            if (layer < 0) UnknownLayer(n);
            else bits |= 1u << layer;
        }
        return LayerMask(bits);
    }
    static constexpr LayerMask All() { return LayerMask(~0u); }
    static constexpr LayerMask None() { return LayerMask(0u); }
    // Every layer but "Ignore Raycast", "Player" and "Trigger": what queries see unless told otherwise.
    static constexpr LayerMask DefaultRaycast() {
        return LayerMask(~((1u << Layers::IgnoreRaycast) | (1u << Layers::Player) | (1u << Layers::Trigger)));
    }

    constexpr LayerMask Without(std::initializer_list<std::string_view> names) const {
        return LayerMask(bits_ & ~Of(names).bits_);
    }
    constexpr LayerMask With(std::initializer_list<std::string_view> names) const {
        return LayerMask(bits_ | Of(names).bits_);
    }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < Layers::Count && ((bits_ >> layer) & 1u); }
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static void UnknownLayer(std::string_view name);
    std::uint32_t bits_ = 0;
};

}  // namespace hush
