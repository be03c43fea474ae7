/*
 * Moves one shared opacity, Shown, towards 1 or 0 depending on the last input device, then writes
 * it to the named controls and everything below them.
 */
#include "player/TouchFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hush {

// Recurses through all children, so naming a control's root is enough.
void TouchFade::ApplyTo(GameObject& root) const {
    if (auto* i = root.GetComponent<ui::Image>()) i->fade = Shown;
    if (auto* t = root.GetComponent<ui::Text>()) t->fade = Shown;
    for (Transform* child : root.transform.children()) ApplyTo(child->gameObject());
}

void TouchFade::Update() {
    input::InputSystem* input = input::InputSystem::Current();
    // Without an input system the controls count as touched and stay visible.
    const bool touch = !input || input->lastDevice() == input::InputDevice::Touch;
    // Unscaled time keeps the fade moving while paused. With 0.35 seconds, a frame of 0.035
    // seconds moves Shown by 0.1.
    const float step = FadeSeconds > 0 ? Time::unscaledDeltaTime() / FadeSeconds : 1.0f;
    const float before = Shown;
    Shown = std::clamp(Shown + (touch ? step : -step), 0.0f, 1.0f);
    // Settled fully shown, nothing to touch; faded out, a control shown since must fade too.
    if (Shown == 1 && before == 1) return;
    for (const std::string& name : Controls)
        if (GameObject* root = engine().FindIncludingInactive(name)) ApplyTo(*root);
}

void TouchFade::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<TouchFade>("TouchFade")
            .Field("Controls", &TouchFade::Controls)
            .Field("FadeSeconds", &TouchFade::FadeSeconds)
            .Field("Shown", &TouchFade::Shown);
        return true;
    }();
    (void)done;
}

}  // namespace hush
