#pragma once
// A word of the pause menu or the desktop settings on its object's text, written when the object is shown
// (so a language changed since shows at the next opening).
#include <string>

#include "platform/core/Behaviour.h"

namespace hush {

class DesktopLabel : public Behaviour {
public:
    void OnEnable() override;
    void Show();  // writes the word in the language the menus are in now

    std::string Word;  // one of DesktopWordKeys()

    static void Register();
};

}  // namespace hush
