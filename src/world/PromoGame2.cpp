/*
 * Moves a camera object through three timed phases, chained by State1, State2 and State3, and
 * holds the global PauseGame for most of the way. Start lifts the object and copies its position
 * into fields; Update changes those fields and writes them back, so they, not the transform, hold
 * the true position. The first two phases load the timer of the next as they end, and the last
 * calls Finish, which clears the pause and destroys the object.
 */
#include "world/PromoGame2.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
constexpr float kRise = 3.0f;
constexpr float kLowest = 1.8f;
constexpr float kSink = 0.9f;
constexpr float kSlowDown = 0.9f;
constexpr float kMinSpeed = 1.0f;
constexpr float kDriftZ = 0.9f;
constexpr float kClimb = 0.2f;
constexpr float kSphereRise = 1.5f;
constexpr float kSecondPhase = 6.0f;
constexpr float kLastPhase = 7.0f;
}  // namespace

void PromoGame2::Start() {
    const std::string& me = gameObject().name;
    // Must come before the fields are read below: they take the raised height, and Update would
    // otherwise undo the lift.
    transform().SetPosition(transform().position() + Vector3{0, kRise, 0});
    Player = engine().FindRequired("FPSController", me);
    PromoSphere = engine().FindRequired("PromoSphere", me);
    const Vector3 p = transform().position();
    Xpos = p.x;
    Ypos = p.y;
    Zpos = p.z;
    if (PromoSphere) YYpos = PromoSphere->transform.position().y;
    Yrot = 90;
    transform().SetEulerAngles({0, Yrot, 0});
    VariblesGlobal::PauseGame = true;
}

void PromoGame2::Update() {
    const float dt = Time::deltaTime();
    // Held every frame before the last second: a level start whose scene-start step runs after this one's
    // clears the flag, and the hunters must not set off during the fly-in.
    if (State2 == 0 || TimerLeft3 >= 1.0f) VariblesGlobal::PauseGame = true;
    if (State1 == 0) {
        TimeLeft1 -= dt;
        // At 0.9 per second the default 4 s sink at most about 3.6 units; the test precedes the
        // step, so the height can end slightly under 1.8.
        if (Ypos > kLowest) Ypos -= kSink * dt;
        if (TimeLeft1 <= 0) {
            State1 = 1;
            TimeLeft2 = kSecondPhase;
        }
    } else if (State2 == 0) {
        TimeLeft2 -= dt;
        // Braking from the default 5 to about 1 takes some 4.4 s, and the z drift, tied to it,
        // covers about 4 units; the climb goes on for the whole phase.
        if (SpeedX > kMinSpeed) {
            SpeedX -= kSlowDown * dt;
            Zpos += kDriftZ * dt;
        }
        Ypos += kClimb * dt;
        if (TimeLeft2 <= 0) {
            State2 = 1;
            // Loaded in the same frame State2 flips, since the pause test at the top of Update
            // relies on this timer alone from then on.
            TimerLeft3 = kLastPhase;
        }
    } else if (State3 == 0) {
        TimerLeft3 -= dt;
        if (PromoSphere) {
            YYpos += kSphereRise * dt;
            Vector3 s = PromoSphere->transform.position();
            PromoSphere->transform.SetPosition({s.x, YYpos, s.z});
        }
        if (TimerLeft3 < 1.0f) {
            // Takes a volume of 1 down to 0 over the last second; the max stops a long frame from
            // going negative.
            if (auto* sound = gameObject().GetComponent<AudioSource>()) sound->volume = std::max(0.0f, sound->volume - dt);
            VariblesGlobal::PauseGame = false;
        }
        if (TimerLeft3 <= 0) {
            State3 = 1;
            // Skips the move below, which has no use once Finish has destroyed the object.
            return Finish();
        }
    }
    Xpos += SpeedX * dt;
    if (PromoSphere) transform().LookAt(PromoSphere->transform.position());
    transform().SetPosition({Xpos, Ypos, Zpos});
}

void PromoGame2::Finish() {
    // The hunters never wait on a fly-in that is gone, even when its last frame was a long one.
    VariblesGlobal::PauseGame = false;
    if (GameObject* canvas = engine().Find("Canvas")) transform().SetParent(&canvas->transform);
    if (GameObject* blocker = engine().FindRequired("PanelBlock", gameObject().name)) engine().Destroy(blocker);
    engine().Destroy(&gameObject());
}

void PromoGame2::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<PromoGame2>("PromoGame2")
            .Field("Player", &PromoGame2::Player)
            .Field("PromoSphere", &PromoGame2::PromoSphere)
            .Field("Xpos", &PromoGame2::Xpos)
            .Field("Ypos", &PromoGame2::Ypos)
            .Field("Zpos", &PromoGame2::Zpos)
            .Field("YYpos", &PromoGame2::YYpos)
            .Field("Yrot", &PromoGame2::Yrot)
            .Field("SpeedX", &PromoGame2::SpeedX)
            .Field("TimeLeft1", &PromoGame2::TimeLeft1)
            .Field("TimeLeft2", &PromoGame2::TimeLeft2)
            .Field("TimerLeft3", &PromoGame2::TimerLeft3)
            .Field("State1", &PromoGame2::State1)
            .Field("State2", &PromoGame2::State2)
            .Field("State3", &PromoGame2::State3);
        return true;
    }();
    (void)done;
}

}  // namespace hush
