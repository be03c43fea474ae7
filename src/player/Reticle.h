#pragma once
// The small mark at the screen centre for mouse and pad play: shown while the mouse is captured or the
// last input came from a pad (and the game runs). What lies under it within `Reach` and offers an action
// (an item to take, a door to open, a place to hide) turns it to the use colour and shows the prompt
// "ReticlePrompt", naming the action and the key (or pad button) that does it: "Take [E]".
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Reticle : public Behaviour {
public:
    void Start() override;
    void Update() override;

    float Reach = 3.0f;  // the reach of a tap on the world
    // What the prompt shows now ("" when nothing usable is under the mark).
    const std::string& prompt() const { return prompt_; }

    // The action word ("Take", "Open", "Hide") for what `object` offers, or "".
    static std::string_view ActionOf(const GameObject& object);

    static void Register();

private:
    void Show(bool visible, std::string_view action);
    ObjectRef prompt_object_;
    std::string prompt_;
    std::string_view shownAction_;
    bool shownVisible_ = true;
    bool shownPad_ = false;
};

}  // namespace hush
