#pragma once
// Walks the player's character body ("FPSController") over the ground with gravity, plays footsteps and
// the landing sound, bobs the camera, and turns the view through its MouseLook. Input comes from MoveScript
// (RunAxis, and MouseLook's LookAxis). The speed follows the posture and the energy drink every frame:
// standing RunSpeed + EnergySpeed, crouching 2 + EnergySpeed / 2; the rewarded boost raises RunSpeed to 8
// for DelayTime seconds. Movement runs in the fixed step; the look and the landing in the frame step.
// Footsteps, jump and landing are clips played once on the player's own audio source.
// The eyes keep their distance under the top of the body: when the crouch shrinks the body, the view sinks
// with it (eased), so a crouching player fits its view under a low roof such as the duct's.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "player/MouseLook.h"

namespace hush {

class AudioSource;
class CharacterBody;

// A camera bob that follows the step cycle: sideways once and up-down twice per cycle of bobBaseInterval.
class CurveControlledBob {
public:
    void Setup(Vector3 cameraLocal, float bobBaseInterval);
    Vector3 DoHeadBob(float speed, float dt);

    float HorizontalBobRange = 0.05f;
    float VerticalBobRange = 0.07f;
    float VerticaltoHorizontalRatio = 2.0f;

private:
    Vector3 original_{};
    float interval_ = 1;
    float cycleX_ = 0, cycleY_ = 0;
};

// The dip of the camera on landing: down to BobAmount over BobDuration and back over the same time.
class LerpControlledBob {
public:
    void Start() { t_ = 0; running_ = true; }
    void Step(float dt);
    float Offset() const { return offset_; }

    float BobDuration = 0.15f;
    float BobAmount = 0.1f;

private:
    float t_ = 0, offset_ = 0;
    bool running_ = false;
};

class FirstPersonController : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The rewarded speed offer (bound to a control): asks the host for a video; the reward raises the speed.
    void OnLiftingSpeedReward();
    // Ends the speed reward.
    void Reduction();

    float RunSpeed = 4.0f;
    float DelayTime = 30.0f;
    bool m_IsWalking = false;
    float m_WalkSpeed = 2.0f;
    float m_RunSpeed = 4.0f;
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 5.0f;
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    MouseLook m_MouseLook;
    bool m_UseFovKick = false;
    bool m_UseHeadBob = true;
    CurveControlledBob m_HeadBob;
    LerpControlledBob m_JumpBob;
    float m_StepInterval = 5.0f;
    StringList m_FootstepSounds{"footstep1", "footstep2", "footstep3", "footstep4"};  // clip names
    std::string m_JumpSound = "jump";
    std::string m_LandSound = "land";
    float TimeLeftenergy = 0;
    ObjectRef m_Camera;  // the eyes: the child "FirstPersonCharacter"
    bool m_Jump = false;
    float m_YRotation = 0;
    Vector2 m_Input;
    Vector3 m_MoveDir;
    ComponentRef<CharacterBody> m_CharacterController;
    ComponentRef<AudioSource> m_AudioSource;
    int m_CollisionFlags = 0;
    bool m_PreviouslyGrounded = false;
    Vector3 m_OriginalCameraPosition;
    float m_StepCycle = 0;
    float m_NextStep = 0;
    bool m_Jumping = false;
    Vector2 RunAxis;
    bool JumpAxis = false;

    // The last footstep clip played and how many have played in this scene.
    const std::string& lastFootstep() const { return lastFootstep_; }
    int footsteps() const { return footsteps_; }
    // Landing sounds played in this scene.
    int landings() const { return landings_; }

    static void Register();

private:
    void PlaySound(const std::string& path);
    void PlayLandingSound();
    void PlayJumpSound();
    void ProgressStepCycle(float speed, float dt);
    void PlayFootStepAudio();
    void UpdateCameraPosition(float speed, float dt);
    float StepFactor() const { return m_IsWalking ? 1.0f : m_RunstepLenghten; }
    float BodyTop() const;
    void EaseCrouchDrop(float dt);

    std::string lastFootstep_;
    int footsteps_ = 0;
    int landings_ = 0;
    float standingTop_ = 0;  // top of the body over its origin at scene start
    float crouchDrop_ = 0;   // how far the eyes sit under their standing height now
};

}  // namespace hush
