/*
 * Stores named boolean flags for an object, in its Animator when it has one and otherwise in a
 * record component. Both functions try the Animator first, so a record is not consulted once an
 * Animator is present.
 */
#include "player/PlayerSeams.h"

#include <map>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

namespace hush {

namespace {
// Stand-in for an animator's flags on objects that have none yet: a plain record on the object.
class AnimatorFlags : public Behaviour {
public:
    // The transparent comparer lets find take a string_view without building a string.
    std::map<std::string, bool, std::less<>> flags;
};
}  // namespace

namespace seam {

void SetAnimatorBool(GameObject& object, std::string_view flag, bool value) {
    if (Animator* animator = object.GetComponent<Animator>()) return animator->SetBool(flag, value);
    AnimatorFlags* record = object.GetComponent<AnimatorFlags>();
    // Only a write creates the record; reading leaves the object unchanged.
    if (!record) record = &object.AddComponent<AnimatorFlags>();
    record->flags[std::string(flag)] = value;
}

std::optional<bool> GetAnimatorBool(const GameObject& object, std::string_view flag) {
    if (const Animator* animator = object.GetComponent<Animator>()) {
        // Keeps "never set" apart from "set to false".
        if (!animator->HasFlag(flag)) return std::nullopt;
        return animator->GetBool(flag);
    }
    const AnimatorFlags* record = object.GetComponent<AnimatorFlags>();
    if (!record) return std::nullopt;
    auto it = record->flags.find(flag);
    if (it == record->flags.end()) return std::nullopt;
    return it->second;
}

}  // namespace seam
}  // namespace hush
