#pragma once
// The win screen's two buttons: back to the main menu (behind the loading panel), or to the store page.
#include "platform/core/Behaviour.h"

namespace hush {

class FinishUi : public Behaviour {
public:
    void ButtonMainMenu();
    void RateGame();

    static void Register();
};

}  // namespace hush
