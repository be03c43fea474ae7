#pragma once
// The flags of an object's animator, set and read on any object: one without an Animator (a rig without
// art, a test scene) keeps them on itself, so the hand's poses behave the same either way.
#include <optional>
#include <string_view>

#include "platform/core/GameObject.h"

namespace hush {

namespace seam {

void SetAnimatorBool(GameObject& object, std::string_view flag, bool value);
// The flag as last set; nothing when it was never set on this object.
std::optional<bool> GetAnimatorBool(const GameObject& object, std::string_view flag);

}  // namespace seam
}  // namespace hush
