#pragma once
// The pause menu of the game scenes. The pause key (the ReleaseCursor binding, Escape) or the pad's Start
// opens it while the game runs; so does coming back after the window lost its focus, when the player's
// setting pauses the game then. Open, it stops the game's time (time scale 0), gives the cursor back and
// shows `Panel`; Resume gives the time scale back as it was. A game already stopped by another panel (the
// revive offer, the failure panel) or covered by another menu is left alone.
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class PauseMenu : public Behaviour {
public:
    void Start() override;
    void Update() override;

    void Open();
    void Resume();
    void ButtonMainMenu();
    void QuitGame();

    bool isOpen() const { return Panel && Panel->activeSelf(); }

    ObjectRef Panel;     // the pause panel; "PanelPause" when not set
    ObjectRef Settings;  // the desktop settings, closed with the menu; "PanelDesktop" when not set
    float savedTimeScale = 1;

    static void Register();

private:
    std::uint64_t closedFrame_ = ~std::uint64_t{0};
    std::uint64_t openedFrame_ = ~std::uint64_t{0};
};

}  // namespace hush
