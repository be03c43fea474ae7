#pragma once
// A plain text value on an object, for texts that no UI or 3D text draws yet (headless builds, first
// versions of scenes). The game writes it through SetDisplayedText like any other text.
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class TextLabel : public Behaviour {
public:
    std::string text;

    static void Register();
};

}  // namespace hush
