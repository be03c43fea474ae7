#pragma once
// An animation controller with named boolean flags (scene section "animator"). Its rig (see RigPoses.h,
// read from assets/rigs/<rig>.json) says which flags it knows, which child objects it moves and how: the
// first raised flag in the rig's priority order picks the pose, with no flag raised the figure shows its
// rest pose. A change of pose blends from where the parts are over `blendTime` seconds. Poses advance by
// game time, so a paused game freezes the figures, unless `unscaledTime` is set (menus' pulsing buttons).
//
// PlayOnce shows a pose for one pass of its length, over whatever the flags say, then goes back to them
// (blending both ways). A pose's events fire as its time passes them, every pass of a looping pose: each
// calls the registered action of the event's name on the components of the Animator's object, then
// `onEvent`. Events fire in LateUpdate.
//
// SetBool on a flag the controller does not know logs one warning per flag and object, and is ignored.
// Parts are looked up among the object's descendants by name, once (again if `rig` changes); a missing
// part is left alone. A rig file that is missing or broken is a load error of the scene naming the file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/RigPoses.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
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
    // Called for each pose event, after the actions of that name.
    std::function<void(const std::string& event)> onEvent;

    void SetBool(std::string_view flag, bool value);
    bool GetBool(std::string_view flag) const;
    bool HasFlag(std::string_view flag) const;
    // Plays the rig's pose of that name once (again from its start if it is playing); false, with a
    // warning, when the rig has no such pose.
    bool PlayOnce(std::string_view pose);
    void PlayOnceAction(const std::string& pose) { PlayOnce(pose); }
    bool isPlayingOnce() const { return oneShot_ >= 0; }
    // The flag (or one-shot pose) that shows now (empty for the rest pose), after the last frame.
    std::string_view currentPose() const;
    // Seconds since the current pose began.
    float poseTime() const { return poseTime_; }

private:
    struct Flag {
        std::string name;
        bool value = false;
    };
    struct Part {
        ObjectRef object;  // a descendant that may be destroyed on its own
        Transform* transform() const { return object ? &object->transform : nullptr; }
        Vector3 restPosition{};
        Quaternion restRotation{};
        Vector3 fromPosition{};
        Quaternion fromRotation{};
    };
    void Setup();
    // What shows: a one-shot (kOneShot + its pose), a raised rig flag (its index) or the rest (-1).
    int ChooseShown() const;
    int PoseOf(int shown) const;
    void FireEvents(const PoseInfo& pose, float from, float to);

    static constexpr int kOneShot = 1 << 16;
    const RigInfo* rig_ = nullptr;
    bool setUp_ = false;
    std::string setUpRig_;  // the rig the parts were found for; a new rig sets up again
    std::vector<Flag> flags_;
    std::vector<Part> parts_;
    std::vector<PartPose> pose_;
    std::vector<Vector3> rest_;
    std::vector<std::string> warned_;
    int current_ = -2;  // what shows (see ChooseShown); -2 before the first frame
    int oneShot_ = -1;  // the pose playing once, in rig_->poses
    bool oneShotRestart_ = false;
    float poseTime_ = 0;
    float blendElapsed_ = 0;
    Vector3 restScale_{1, 1, 1};
};

// Registers the animation components (Animator, Sequence) once (idempotent).
void RegisterAnimComponents();

}  // namespace hush
