#pragma once
// Texts on screen and in the world, whichever component draws them: the UI text and the 3D text mesh both
// register a string scene value "text", and the game writes and reads it through that.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace hush {

// Sets the text of the first component of `object` that has a "text" value; false when there is none.
bool SetDisplayedText(GameObject& object, std::string_view text);
// The text that `object` shows, or nothing when it has no text component.
std::optional<std::string> DisplayedText(const GameObject& object);

}  // namespace hush
