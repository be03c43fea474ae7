/*
 * Moves a climbing camera until its timer runs out, then puts the player at the ladder's top and
 * destroys its own object. Start finds both targets and takes the starting height from the
 * transform, replacing whatever those fields held before.
 */
#include "player/CameraLadderDefaultPos.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/CharacterBody.h"

namespace hush {

void CameraLadderDefaultPos::Start() {
    TP_ladder = engine().FindRequired("tp_ladder", gameObject().name);
    Player = engine().FindRequired("FPSController", gameObject().name);
    Ypos = transform().position().y;
}

void CameraLadderDefaultPos::Update() {
    if (done_) return;
    float dt = Time::deltaTime();
    Vector3 p = transform().position();
    // The limit is tested on the height before this step, so the last step can end slightly above
    // 6. The default 4 seconds allow a climb of about 3.6 units.
    if (p.y < 6.0f) Ypos += 0.9f * dt;
    Xpos += 0.003f * dt;
    transform().SetPosition({p.x + Xpos, Ypos, p.z});
    TimeLeft -= dt;
    if (TimeLeft >= 0) return;
    // Set before the move so that a further Update cannot place the player twice.
    done_ = true;
    if (Player && TP_ladder) {
        CharacterBody* body = Player->GetComponent<CharacterBody>();
        // The body is off while the position jumps and on again afterwards; a player without a
        // body is just moved.
        if (body) body->SetEnabled(false);
        Player->transform.SetPosition(TP_ladder->transform.position());
        if (body) body->SetEnabled(true);
    }
    engine().Destroy(&gameObject());
}

void CameraLadderDefaultPos::Register() {
    static const bool done = [] {
        using C = CameraLadderDefaultPos;
        Registry::Instance()
            .Add<C>("CameraLadderDefaultPos")
            .Field("Player", &C::Player)
            .Field("TP_ladder", &C::TP_ladder)
            .Field("Ypos", &C::Ypos)
            .Field("Xpos", &C::Xpos)
            .Field("TimeLeft", &C::TimeLeft);
        return true;
    }();
    (void)done;
}

}  // namespace hush
