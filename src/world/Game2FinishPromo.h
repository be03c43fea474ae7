#pragma once
// The village finale's win screen. Panel1 comes up 18 s after the start; from then the sounds of "Finish1"
// and "Finish2" fade (one volume unit per second) until Panel2, with the two buttons, comes up at 28 s.
// The buttons lead to the main menu (behind the loading panel) or to the game's store page.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Game2FinishPromo : public Behaviour {
public:
    void Start() override;
    void Update() override;
    std::string ValidateSceneValues() const override;

    void ButtonMainMenu();
    void RateGame();

    ObjectRef Panel1;
    ObjectRef Panel2;
    float Timer1 = 18.0f;  // seconds to the first panel
    float Timer2 = 28.0f;  // seconds to the second panel
    int State = 0;         // 0 before the first panel, 1 while the sounds fade, 2 once the buttons are up

    static void Register();

private:
    void Fade(std::string_view source, float dt);
};

}  // namespace hush
