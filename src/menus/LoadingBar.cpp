/*
 * Draws a loading panel's fill and percentage, and creates that panel on demand. Update picks the
 * fraction, either the owner's value or, while that is negative, an estimate from the real time
 * since Awake, and Draw writes it to the rect and the text. ValidateSceneValues requires a Fill
 * with a rect, while Percent may be left out.
 */
#include "menus/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"
#include "state/DisplayText.h"

namespace hush {

void LoadingBar::Awake() { shownAt_ = engine().time().realTime; }

void LoadingBar::Update() {
    float fraction = progress;
    if (fraction < 0) {
        // Eases towards nine tenths and never fills: only the load itself ends the panel.
        const double t = engine().time().realTime - shownAt_;
        // After 0.87 s the exponent is -1, so the bar stands at 0.9 * 0.632, about 0.57.
        fraction = 0.9f * static_cast<float>(1.0 - std::exp(-t / 0.87));
    }
    Draw(std::clamp(fraction, 0.0f, 1.0f));
}

void LoadingBar::Draw(float fraction) {
    shown_ = fraction;
    if (auto* rect = Fill ? Fill->GetComponent<ui::RectTransform>() : nullptr) rect->anchorMax.x = fraction;
    // Rounding down keeps 100 % for a full bar: 0.875 shows 87 %.
    if (Percent) SetDisplayedText(*Percent, std::to_string(static_cast<int>(std::floor(fraction * 100))) + " %");
}

std::string LoadingBar::ValidateSceneValues() const {
    if (!Fill) return "Fill is not set";
    if (!Fill->GetComponent<ui::RectTransform>()) return "the Fill \"" + Fill->name + "\" has no rect";
    return {};
}

GameObject* ShowLoadingPanel(std::string_view from) {
    Engine& engine = Engine::Current();
    if (GameObject* showing = engine.Find("PanelLoad")) return showing;
    GameObject* canvas = engine.FindRequired("Canvas", from);
    if (!canvas) return nullptr;
    GameObject* panel = engine.Instantiate("UI/PanelLoad", &canvas->transform);
    // The Find above looks for this name, so a second call returns this panel and stacks no copy.
    if (panel) panel->name = "PanelLoad";
    return panel;
}

void LoadingBar::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<LoadingBar>("LoadingBar")
            .Field("Fill", &LoadingBar::Fill)
            .Field("Percent", &LoadingBar::Percent)
            .Field("progress", &LoadingBar::progress);
        return true;
    }();
    (void)done;
}

}  // namespace hush
