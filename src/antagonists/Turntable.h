#pragma once
// A hunter's model in the character gallery: walks in place and turns slowly, 40 degrees per second of
// game time, with its catch camera hidden. Carries the hunter's own fields so the gallery's models are set
// up like the game's; nothing of the hunt runs here.
#include <array>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;
class NavAgent;

class Turntable : public Behaviour {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Raises one flag of the model's controller, clearing its other four; the same name twice in a row
    // does nothing.
    void SetAnimate(const std::string& name);

    GameObject* Player = nullptr;
    GameObject* CatchCamera = nullptr;
    AudioSource* StepSound = nullptr;
    Vector3 CatchCameraPos{};
    Vector3 CatchCameraRot{};
    NavAgent* navMeshAgent = nullptr;
    std::string AnimT2;
    int State = 0;
    int StateAD = 0;
    float TimerSearch = 0;
    float TimerDie = 0;
    float TimerZastryala = 0;
    float TimerAttack = 1.0f;
    float TimerAttackOfftime = 4.0f;
    float TimerSee = 0;
    std::string sceneName;
    float Yrot = 0;  // the model's turn, degrees

    static constexpr float kTurnSpeed = 40;  // degrees per second

    template <class C>
    static ClassBuilder<C> RegisterTurntable(const std::string& name, const std::string& cameraField) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("Player", static_cast<GameObject* C::*>(&Turntable::Player))
            .Field(cameraField, static_cast<GameObject* C::*>(&Turntable::CatchCamera))
            .Field("StepSound", static_cast<AudioSource* C::*>(&Turntable::StepSound))
            .Field(cameraField + "pos", static_cast<Vector3 C::*>(&Turntable::CatchCameraPos))
            .Field(cameraField + "rot", static_cast<Vector3 C::*>(&Turntable::CatchCameraRot))
            .Field("navMeshAgent", static_cast<NavAgent* C::*>(&Turntable::navMeshAgent))
            .Field("AnimT2", static_cast<std::string C::*>(&Turntable::AnimT2))
            .Field("State", static_cast<int C::*>(&Turntable::State))
            .Field("StateAD", static_cast<int C::*>(&Turntable::StateAD))
            .Field("TimerSearch", static_cast<float C::*>(&Turntable::TimerSearch))
            .Field("TimerDie", static_cast<float C::*>(&Turntable::TimerDie))
            .Field("TimerZastryala", static_cast<float C::*>(&Turntable::TimerZastryala))
            .Field("TimerAttack", static_cast<float C::*>(&Turntable::TimerAttack))
            .Field("TimerAttackOfftime", static_cast<float C::*>(&Turntable::TimerAttackOfftime))
            .Field("TimerSee", static_cast<float C::*>(&Turntable::TimerSee))
            .Field("sceneName", static_cast<std::string C::*>(&Turntable::sceneName))
            .Field("Yrot", static_cast<float C::*>(&Turntable::Yrot))
            .Action("SetAnimate", static_cast<void (C::*)(const std::string&)>(&Turntable::SetAnimate));
        return b;
    }

protected:
    // The model's catch camera in the gallery scene.
    virtual const char* CameraName() const = 0;
    // The flag of walking in place.
    virtual const char* WalkFlag() const = 0;
    // The five flags of the model's controller.
    virtual const std::array<const char*, 5>& Flags() const = 0;
    // Model-specific scene start, after the shared part.
    virtual void StartModel() {}
};

}  // namespace hush
