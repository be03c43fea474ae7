/*
 * Switches a figure's animation flags and turns it a little towards its target on each call.
 */
#include "antagonists/FilmFigure.h"

#include <array>

#include "platform/math/Quaternion.h"
#include "player/PlayerSeams.h"

namespace hush {

namespace {
constexpr std::array<const char*, 5> kFlags = {"die", "search", "idle", "attack", "walk"};
}

void FilmFigure::SetAnimate(const std::string& name) {
    if (name == AnimT2) return;
    AnimT2 = name;
    for (const char* flag : kFlags) seam::SetAnimatorBool(gameObject(), flag, false);
    seam::SetAnimatorBool(gameObject(), name, true);
}

void FilmFigure::TurnToPlayer() {
    if (!Player) return;
    Vector3 to = Player->transform.position() - transform().position();
    to.y = 0;
    // Straight above or below the target there is no direction to face.
    if (to.sqrMagnitude() < 1e-6f) return;
    // A 90 degree gap closes by 9 degrees, then by 8.1, and so on.
    transform().SetRotation(Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(to), kTurnPerFrame));
}

}  // namespace hush
