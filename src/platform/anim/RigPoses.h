#pragma once
// The procedural poses of our primitive figures. A rig names the child objects a figure is built from and
// the flags its controller knows; a pose gives, for each part, a rotation (Euler degrees, applied on top of
// the part's rest rotation) and an offset (added to its rest local position), as a function of the time
// since the pose began, so looping motions (walking, wagging) are poses too.
//
// Figures (the Animator's own object is the figure's root, standing on the ground):
//   human: "Hips" (at hip height) holding "Spine" and the legs "LegL", "LegR"; "Spine" holding "Head",
//          "ArmL", "ArmR". Limbs hang down (-Y) from their pivots; the figure faces +Z.
//          flags "idle", "walk", "search", "attack", "die"
//   dog:   "Body" (at shoulder height) holding "Head" (front, +Z), "Tail" (back) and the legs "LegFL",
//          "LegFR", "LegBL", "LegBR". flags "isIdle", "isWalking", "isWalking2", "isAttacking", "isEat",
//          "die" (lies on its side) and "walk" (no motion of its own: the standing pose)
//   hand:  "Palm", "Fingers" (pointing +Z) and "Thumb", below the palm or beside it; held models hang under
//          the palm, which only tilts a little. flags "pistol", "keypos", "sawpos", "wood"
//   pulse: no parts; the root's own scale beats gently (a pulsing button). No flags.
//   none:  no parts, no motion; only the flags listed in the Animator's "flags".
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"

namespace hush {

enum class RigKind { None, Human, Dog, Hand, Pulse };

struct RigInfo {
    RigKind kind;
    std::string name;
    std::vector<std::string> parts;
    // Flags in priority order: when several are raised, the first one shows.
    std::vector<std::string> flags;
};

// The rig of that name ("human", "dog", "hand", "pulse", "none"); nullptr for any other name.
const RigInfo* FindRig(std::string_view name);
std::vector<std::string> RigNames();

struct PartPose {
    Vector3 euler{};
    Vector3 offset{};
};

// Fills out[i] for every part of `rig`: `flag` is the index of the pose's flag in rig.flags (-1 for the
// rig's resting motion), `t` the seconds since the pose began, rest[i] the part's rest local position.
void EvaluatePose(const RigInfo& rig, int flag, float t, const Vector3* rest, PartPose* out);

}  // namespace hush
