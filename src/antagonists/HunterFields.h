#pragma once
// The scene values every old hunter carries, in the game and as a gallery turntable alike: one layout,
// registered once, under the names each class gives its catch camera ("CameraGrandMA", "CameraGrandPA").
#include <string>

#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"
#include "platform/math/Vector.h"

namespace hush {

class AudioSource;
class NavAgent;

struct HunterFields {
    ObjectRef Player;                     // "FPSController"
    ObjectRef CatchCamera;                // "CameraGrandMA" / "CameraGrandPA"
    ComponentRef<AudioSource> StepSound;  // the footsteps on the hunter's own object
    Vector3 CatchCameraPos{};            // the catch camera's local pose when the scene started
    Vector3 CatchCameraRot{};
    ComponentRef<NavAgent> navMeshAgent;
    std::string AnimT2;
    int State = 0;  // 0 walk, 1 search, 2 knocked out, 3 attack, 4 caught
    int StateAD = 0;
    float TimerSearch = 0;
    float TimerDie = 0;
    float TimerZastryala = 0;
    float TimerAttack = 1.0f;
    float TimerAttackOfftime = 4.0f;
    float TimerSee = 0;
    std::string sceneName;

    // Registers the layout's fields on class C (which derives from HunterFields).
    template <class C>
    static void Register(ClassBuilder<C>& b, const std::string& cameraField) {
        b.Field("Player", static_cast<ObjectRef C::*>(&HunterFields::Player))
            .Field(cameraField, static_cast<ObjectRef C::*>(&HunterFields::CatchCamera))
            .Field("StepSound", static_cast<ComponentRef<AudioSource> C::*>(&HunterFields::StepSound))
            .Field(cameraField + "pos", static_cast<Vector3 C::*>(&HunterFields::CatchCameraPos))
            .Field(cameraField + "rot", static_cast<Vector3 C::*>(&HunterFields::CatchCameraRot))
            .Field("navMeshAgent", static_cast<ComponentRef<NavAgent> C::*>(&HunterFields::navMeshAgent))
            .Field("AnimT2", static_cast<std::string C::*>(&HunterFields::AnimT2))
            .Field("State", static_cast<int C::*>(&HunterFields::State))
            .Field("StateAD", static_cast<int C::*>(&HunterFields::StateAD))
            .Field("TimerSearch", static_cast<float C::*>(&HunterFields::TimerSearch))
            .Field("TimerDie", static_cast<float C::*>(&HunterFields::TimerDie))
            .Field("TimerZastryala", static_cast<float C::*>(&HunterFields::TimerZastryala))
            .Field("TimerAttack", static_cast<float C::*>(&HunterFields::TimerAttack))
            .Field("TimerAttackOfftime", static_cast<float C::*>(&HunterFields::TimerAttackOfftime))
            .Field("TimerSee", static_cast<float C::*>(&HunterFields::TimerSee))
            .Field("sceneName", static_cast<std::string C::*>(&HunterFields::sceneName));
    }
};

}  // namespace hush
