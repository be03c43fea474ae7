#pragma once
// A painted sign whose caption follows the language: at scene start its 3D text takes the localized text
// chosen by Number (1..7); any other Number, or a text table not filled yet, keeps the scene's text.
#include "platform/core/Behaviour.h"

namespace hush {

class Pictures : public Behaviour {
public:
    void Start() override;

    int Number = 0;

    static void Register();
};

}  // namespace hush
