#pragma once
// An animation controller with named boolean flags (scene section "animator"). Its rig (see RigPoses.h)
// says which flags it knows and which child objects it moves: the first raised flag in the rig's priority
// order picks the pose, with no flag raised the figure shows its resting motion. A change of pose blends
// from where the parts are over `blendTime` seconds. Poses advance by game time, so a paused game freezes
// the figures, unless `unscaledTime` is set (menus' pulsing buttons).
//
// SetBool on a flag the controller does not know logs one warning per flag and object, and is ignored.
// Parts are looked up among the object's descendants by name, once (again if `rig` changes); a missing
// part is left alone.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/RigPoses.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace hush {

class Animator : public Behaviour {
public:
    void Awake() override;
    void LateUpdate() override;
    std::string ValidateSceneValues() const override;

    std::string rig = "none";
    float blendTime = 0.2f;
    float speed = 1;              // motion speed factor
    bool unscaledTime = false;    // advance by real time instead of game time
    StringList flags;             // flags known on top of the rig's (no motion of their own)

    void SetBool(std::string_view flag, bool value);
    bool GetBool(std::string_view flag) const;
    bool HasFlag(std::string_view flag) const;
    // The flag whose pose shows now (empty for the resting motion), after the last frame.
    std::string_view currentPose() const;
    // Seconds since the current pose began.
    float poseTime() const { return poseTime_; }

private:
    struct Flag {
        std::string name;
        bool value = false;
    };
    struct Part {
        Transform* transform = nullptr;
        Vector3 restPosition{};
        Quaternion restRotation{};
        Vector3 fromPosition{};
        Quaternion fromRotation{};
    };
    void Setup();
    int ChoosePose() const;

    const RigInfo* rig_ = nullptr;
    bool setUp_ = false;
    std::string setUpRig_;  // the rig the parts were found for; a new rig sets up again
    std::vector<Flag> flags_;
    std::vector<Part> parts_;
    std::vector<PartPose> pose_;
    std::vector<Vector3> rest_;
    std::vector<std::string> warned_;
    int current_ = -2;  // index into flags_ (-1 resting motion, -2 before the first frame)
    float poseTime_ = 0;
    float blendElapsed_ = 0;
    Vector3 restScale_{1, 1, 1};
};

// Registers the animation components once (idempotent).
void RegisterAnimComponents();

}  // namespace hush
