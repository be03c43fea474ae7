/*
 * Turns RunAxis, JumpAxis and the look input into motion of the character body, a camera position
 * and step sounds. Update picks the run speed, turns the view, copies the jump input and detects
 * landings. FixedUpdate builds m_MoveDir, moves the body, then hands the same speed and dt to the
 * step cycle and the camera. Both share m_MoveDir, m_Jump, m_Jumping and the step counters, so a
 * landing seen in Update changes what the next fixed step does. Start has to come first, as it
 * fetches the body, camera and audio source.
 */
#include "player/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "menus/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterBody.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "publisher/Constant.h"
#include "state/VariblesGlobal.h"

namespace hush {

void CurveControlledBob::Setup(Vector3 cameraLocal, float bobBaseInterval) {
    original_ = cameraLocal;
    // An interval of zero would divide by zero in DoHeadBob and a negative one would run the cycle
    // backwards, so both become 1.
    interval_ = bobBaseInterval > 0 ? bobBaseInterval : 1.0f;
    cycleX_ = cycleY_ = 0;
}

Vector3 CurveControlledBob::DoHeadBob(float speed, float dt) {
    // One cycle of the bob curve is 2 units long: up from 0 to 1 and back, down to -1 and back.
    auto curve = [](float t) { return std::sin(Mathf::PI * t); };
    Vector3 p{original_.x + curve(cycleX_) * HorizontalBobRange, original_.y + curve(cycleY_) * VerticalBobRange,
              original_.z};
    // The position is taken before the cycles advance, so the first call after Setup returns the
    // original position. With speed 6.8, dt 0.02 and interval 5, cycleX_ grows by 0.0272 and
    // cycleY_ by 0.0544; the wrap at 2 is seamless because the sine repeats there.
    cycleX_ = std::fmod(cycleX_ + speed * dt / interval_, 2.0f);
    cycleY_ = std::fmod(cycleY_ + speed * dt / interval_ * VerticaltoHorizontalRatio, 2.0f);
    return p;
}

void LerpControlledBob::Step(float dt) {
    if (!running_) return;
    t_ += dt;
    // With the defaults, t_ = 0.075 gives 0.1 * 0.5 = 0.05 on the way down and t_ = 0.225 gives
    // 0.1 * (2 - 1.5) = 0.05 on the way back. A zero duration goes straight to the last branch and
    // never divides.
    if (t_ < BobDuration) offset_ = BobAmount * (t_ / BobDuration);
    else if (t_ < 2 * BobDuration) offset_ = BobAmount * (2 - t_ / BobDuration);
    else {
        offset_ = 0;
        running_ = false;
    }
}

void FirstPersonController::Start() {
    const std::string& me = gameObject().name;
    m_CharacterController = gameObject().GetComponent<CharacterBody>();
    if (!m_CharacterController) Log::Error(Str("FirstPersonController on '", me, "': no character body"));
    Transform* eyes = transform().Find("FirstPersonCharacter");
    m_Camera = eyes ? &eyes->gameObject() : engine().FindRequired("FirstPersonCharacter", me);
    if (m_Camera) {
        m_OriginalCameraPosition = m_Camera->transform.localPosition();
        m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
        m_MouseLook.Init(transform(), m_Camera->transform);
    }
    m_AudioSource = gameObject().GetComponent<AudioSource>();
    if (!m_AudioSource) Log::Warning(Str("FirstPersonController on '", me, "': no audio source, no footsteps"));
    m_StepCycle = 0;
    m_NextStep = 0;
    m_Jumping = false;
    // Measured once, before any crouch in this scene; EaseCrouchDrop takes every later height as a
    // difference from it.
    if (m_CharacterController) standingTop_ = BodyTop();
    if (m_CharacterController) {
        // The body keeps this callback, so it holds a reference it can test instead of a bare
        // this, and a hit after the controller is gone does nothing.
        m_CharacterController->onHit = [self = ComponentRef<FirstPersonController>(this)](const ControllerHit& hit) {
            if (!self || !self->m_CharacterController) return;
            // Standing on a body does not push it.
            if (self->m_CollisionFlags == CollisionBelow || !hit.collider) return;
            Rigidbody* body = hit.collider->attachedRigidbody();
            if (!body || body->isKinematic()) return;
            body->AddForce(self->m_CharacterController->velocity() * 0.1f, ForceMode::Impulse);
        };
    }
}

void FirstPersonController::Update() {
    using VG = VariblesGlobal;
    // Recomputed every frame, so a value written to m_RunSpeed lasts only until the next Update; a
    // lasting change belongs in RunSpeed. With RunSpeed 4 and EnergySpeed 2 this gives 6 standing
    // and 3 crouching.
    m_RunSpeed = VG::PositionUP ? RunSpeed + VG::EnergySpeed : VG::EnergySpeed * 0.5f + 2.0f;
    if (m_Camera) m_MouseLook.LookRotation(transform(), m_Camera->transform);
    m_Jump = JumpAxis;
    m_JumpBob.Step(Time::deltaTime());
    if (!m_CharacterController) return;
    bool grounded = m_CharacterController->isGrounded();
    // m_PreviouslyGrounded starts false, so the first grounded frame of a scene counts as a
    // landing too.
    if (!m_PreviouslyGrounded && grounded) {
        m_JumpBob.Start();
        PlayLandingSound();
        m_MoveDir.y = 0;
        m_Jumping = false;
    }
    // The body left the ground without a jump, as at an edge. Clearing y drops the stick-to-ground
    // speed (-10 by default), so the fall starts from rest.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0;
    m_PreviouslyGrounded = grounded;
}

void FirstPersonController::FixedUpdate() {
    if (!m_CharacterController || !m_CharacterController->isActiveAndEnabled()) return;
    float dt = Time::deltaTime();
    float speed = m_IsWalking ? m_WalkSpeed : m_RunSpeed;
    m_Input = RunAxis;
    if (m_Input.x * m_Input.x + m_Input.y * m_Input.y > 1) m_Input = m_Input / m_Input.magnitude();

    Vector3 desired = transform().forward() * m_Input.y + transform().right() * m_Input.x;
    RaycastHit hit;
    Vector3 centre = transform().TransformPoint(m_CharacterController->center);
    // Every layer but the body's own: the cast starts inside the capsule, which would only cost a
    // penetration test whose result is thrown away.
    static constexpr LayerMask ground = LayerMask::All().Without({"Player"});
    // The projection bends the direction along the slope, but only x and z are used below:
    // straight up a 30 degree slope the horizontal speed is about 0.87 of the full one.
    if (Physics::SphereCast(centre, m_CharacterController->Radius(), Vector3::down(), hit,
                            m_CharacterController->Height() / 2, ground, QueryTriggers::Ignore))
        desired = Vector3::ProjectOnPlane(desired, hit.normal);
    // Only the direction of the input survives, so a stick pushed halfway walks as fast as one
    // pushed fully.
    desired = desired.normalized();
    m_MoveDir.x = desired.x * speed;
    m_MoveDir.z = desired.z * speed;

    if (m_CharacterController->isGrounded()) {
        // A steady push down, replaced on each grounded step instead of summed, holds the body to
        // the ground on the way down a slope.
        m_MoveDir.y = -m_StickToGroundForce;
        if (m_Jump) {
            m_MoveDir.y = m_JumpSpeed;
            PlayJumpSound();
            // Cleared here because several fixed steps may run before Update copies JumpAxis
            // again, and one press must not start the jump twice.
            m_Jump = false;
            m_Jumping = true;
        }
    } else {
        // dt enters twice on purpose: here it turns gravity into speed, and in Move it turns speed
        // into distance.
        m_MoveDir += Physics::gravity() * m_GravityMultiplier * dt;
    }
    m_CollisionFlags = m_CharacterController->Move(m_MoveDir * dt);
    ProgressStepCycle(speed, dt);
    UpdateCameraPosition(speed, dt);
}

void FirstPersonController::ProgressStepCycle(float speed, float dt) {
    Vector3 v = m_CharacterController->velocity();
    // At speed 4 with the factor 0.7 the cycle grows by 4 + 2.8 = 6.8 a second, so an interval of
    // 5 gives a step about every 0.74 s. A body moved without input adds nothing.
    if (v.sqrMagnitude() > 0 && (m_Input.x != 0 || m_Input.y != 0))
        m_StepCycle += (v.magnitude() + speed * StepFactor()) * dt;
    if (!(m_StepCycle > m_NextStep)) return;
    // The threshold moves on even when PlayFootStepAudio stays silent in the air, so missed steps
    // do not pile up.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    if (!m_CharacterController->isGrounded() || m_FootstepSounds.empty()) return;
    // Any sound but the one in slot 0, which is the one played last.
    size_t n = m_FootstepSounds.size() == 1 ? 0 : static_cast<size_t>(Random::Range(1, static_cast<int>(m_FootstepSounds.size())));
    PlaySound(m_FootstepSounds[n]);
    lastFootstep_ = m_FootstepSounds[n];
    ++footsteps_;
    // Has to come after the uses of slot n above, since it changes which clip that slot holds.
    std::swap(m_FootstepSounds[n], m_FootstepSounds[0]);
}

float FirstPersonController::BodyTop() const {
    const CharacterBody& b = *m_CharacterController;
    // A capsule is never shorter than two radii: height 0.4 with radius 0.3 counts as 0.6, which
    // puts the top 0.3 above the centre.
    return b.center.y + std::max(b.Height(), 2 * b.Radius()) / 2;
}

void FirstPersonController::EaseCrouchDrop(float dt) {
    // Fast enough to follow the body's fall onto the floor, slow enough not to snap the view.
    constexpr float kEyeSpeed = 3.0f;
    float target = m_CharacterController ? standingTop_ - BodyTop() : 0.0f;
    float step = kEyeSpeed * dt;
    // Landing exactly on the target once it is within one step keeps the view from swinging around
    // it. A drop of 0.5 takes about 0.17 s.
    crouchDrop_ = std::abs(target - crouchDrop_) <= step ? target : crouchDrop_ + (target > crouchDrop_ ? step : -step);
}

void FirstPersonController::UpdateCameraPosition(float speed, float dt) {
    if (!m_Camera) return;
    EaseCrouchDrop(dt);
    Transform& cam = m_Camera->transform;
    // The player's comfort settings: no bob while walking, no dip on landing.
    const float landing = GameSettings::CameraShake ? m_JumpBob.Offset() : 0.0f;
    // Without m_UseHeadBob the landing dip is left out as well; only the crouch lowers the eyes.
    if (!m_UseHeadBob) {
        Vector3 p = cam.localPosition();
        p.y = m_OriginalCameraPosition.y - crouchDrop_;
        cam.SetLocalPosition(p);
        return;
    }
    if (!GameSettings::HeadBob) {
        cam.SetLocalPosition(m_OriginalCameraPosition - Vector3{0, landing + crouchDrop_, 0});
        return;
    }
    Vector3 v = m_CharacterController->velocity();
    Vector3 p;
    if (v.magnitude() > 0 && m_CharacterController->isGrounded()) {
        // The same rate and interval as the step cycle, so the camera swings to one side per
        // footstep.
        p = m_HeadBob.DoHeadBob(v.magnitude() + speed * StepFactor(), dt);
        p.y -= landing + crouchDrop_;
    } else {
        // Standing or airborne, x keeps the sway it had, so the view does not jump sideways when
        // the walk stops.
        p = cam.localPosition();
        p.y = m_OriginalCameraPosition.y - landing - crouchDrop_;
    }
    cam.SetLocalPosition(p);
}

void FirstPersonController::PlaySound(const std::string& clip) {
    if (!clip.empty() && m_AudioSource) m_AudioSource->PlayOneShot(clip);
}

void FirstPersonController::PlayLandingSound() {
    PlaySound(m_LandSound);
    ++landings_;
    // The next footstep waits half a unit of the cycle after the landing, about 0.07 s at 6.8 a
    // second, whatever was due before.
    m_NextStep = m_StepCycle + 0.5f;
}

void FirstPersonController::PlayJumpSound() { PlaySound(m_JumpSound); }

void FirstPersonController::OnLiftingSpeedReward() {
    if (!Constant::instance) {
        Log::Error("OnLiftingSpeedReward: no host bridge");
        return;
    }
    // The answer may come after the scene is gone.
    Constant::instance->openVideo([self = ComponentRef<FirstPersonController>(this)] {
        if (!self) return;
        self->RunSpeed = 8.0f;
        if (Constant::instance) Constant::instance->showTip("提升行走速度");
        // The string has to match the action name given in Register.
        self->Invoke("Reduction", self->DelayTime);
    });
}

void FirstPersonController::Reduction() {
    RunSpeed = 4.0f;
    if (Constant::instance) Constant::instance->showTip("恢复原来速度");
}

void FirstPersonController::Register() {
    static const bool done = [] {
        using C = FirstPersonController;
        Registry::Instance()
            .Add<C>("FirstPersonController")
            .Field("RunSpeed", &C::RunSpeed)
            .Field("DelayTime", &C::DelayTime)
            .Field("m_IsWalking", &C::m_IsWalking)
            .Field("m_WalkSpeed", &C::m_WalkSpeed)
            .Field("m_RunSpeed", &C::m_RunSpeed)
            .Field("m_RunstepLenghten", &C::m_RunstepLenghten)
            .Field("m_JumpSpeed", &C::m_JumpSpeed)
            .Field("m_StickToGroundForce", &C::m_StickToGroundForce)
            .Field("m_GravityMultiplier", &C::m_GravityMultiplier)
            .Field("m_UseFovKick", &C::m_UseFovKick)
            .Field("m_UseHeadBob", &C::m_UseHeadBob)
            .Field("m_StepInterval", &C::m_StepInterval)
            .Field("m_FootstepSounds", &C::m_FootstepSounds)
            .Field("m_JumpSound", &C::m_JumpSound)
            .Field("m_LandSound", &C::m_LandSound)
            .Field("TimeLeftenergy", &C::TimeLeftenergy)
            .Field("m_Jump", &C::m_Jump)
            .Field("m_YRotation", &C::m_YRotation)
            .Field("m_Input", &C::m_Input)
            .Field("m_MoveDir", &C::m_MoveDir)
            .Field("m_CollisionFlags", &C::m_CollisionFlags)
            .Field("m_PreviouslyGrounded", &C::m_PreviouslyGrounded)
            .Field("m_OriginalCameraPosition", &C::m_OriginalCameraPosition)
            .Field("m_StepCycle", &C::m_StepCycle)
            .Field("m_NextStep", &C::m_NextStep)
            .Field("m_Jumping", &C::m_Jumping)
            .Field("RunAxis", &C::RunAxis)
            .Field("JumpAxis", &C::JumpAxis)
            .Action("OnLiftingSpeedReward", &C::OnLiftingSpeedReward)
            .Action("Reduction", &C::Reduction);
        return true;
    }();
    (void)done;
}

}  // namespace hush
