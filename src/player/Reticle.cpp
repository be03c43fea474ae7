/*
 * Casts a ray from the main camera each frame and turns what it hits into a mark colour and a
 * prompt text. Update works out three values (visible, action word, pad in use) and calls Show
 * only when one of them differs from what was last shown. ActionOf finds the word by asking the
 * registry which actions the hit object's components have.
 */
#include "player/Reticle.h"

#include "menus/DesktopWords.h"
#include "menus/MenuLabel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "state/DisplayText.h"

namespace hush {

namespace {
constexpr Color kIdle{1, 1, 1, 0.55f};
constexpr Color kUsable{1.0f, 0.76f, 0.32f, 0.95f};
struct Offer {
    std::string_view action;  // the registered action a tap ends in
    std::string_view word;
};
// When one component registers several of these actions, the earlier entry wins. The words are
// literals, so the views handed out and kept in shownAction_ stay valid.
constexpr Offer kOffers[] = {{"TakeObject", "Take"}, {"OpenClose", "Open"}, {"HideMe", "Hide"}};
}  // namespace

std::string_view Reticle::ActionOf(const GameObject& object) {
    // Looks at the hit object first and then at its direct parent, for colliders that sit on a
    // child of the object with the script. The first enabled component with a listed action
    // decides.
    for (const GameObject* o = &object; o; o = o->transform.parent() ? &o->transform.parent()->gameObject() : nullptr) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            const ClassInfo* info = c->classInfo();
            if (!info) continue;
            for (const Offer& offer : kOffers)
                if (info->FindAction(offer.action)) return offer.word;
        }
        if (o != &object) break;  // the collider's object or its direct parent
    }
    return {};
}

void Reticle::Start() {
    prompt_object_ = engine().FindRequired("ReticlePrompt", gameObject().name);
    // The member starts as true, so this call brings the mark and the remembered state to hidden
    // together.
    Show(false, {});
}

void Reticle::Update() {
    input::InputSystem* input = input::InputSystem::Current();
    const bool pad = input && input->lastDevice() == input::InputDevice::Gamepad;
    // A time scale of 0 hides the mark, so a paused game shows no prompt.
    const bool visible = input && Time::timeScale() > 0 && (input->cursorCaptured() || pad);
    std::string_view action;
    if (visible)
        if (Camera* cam = Camera::Main(engine())) {
            const Transform& view = cam->transform();
            RaycastHit hit;
            if (Physics::Raycast(view.position(), view.forward(), hit, Reach) && hit.object) action = ActionOf(*hit.object);
        }
    if (visible == shownVisible_ && action == shownAction_ && pad == shownPad_) return;
    // Must be set before Show, which reads it to choose between the pad button and the key.
    shownPad_ = pad;
    Show(visible, action);
}

void Reticle::Show(bool visible, std::string_view action) {
    shownVisible_ = visible;
    shownAction_ = action;
    if (auto* image = gameObject().GetComponent<ui::Image>()) {
        image->color = action.empty() ? kIdle : kUsable;
        // Hides by fading rather than deactivating the object, so Update can show the mark again.
        image->fade = visible ? 1.0f : 0.0f;
    }
    prompt_.clear();
    if (visible && !action.empty()) {
        std::string key = "A";  // the pad's south button taps the centre
        if (!shownPad_) {
            const auto& use = input::InputSystem::Of(engine()).settings().bindings;
            auto it = use.find("Use");
            // Uses the first key bound to "Use"; an absent or empty binding gives "?", as in "Take
            // [?]".
            key = it != use.end() && !it->second.empty() ? it->second.front() : "?";
        }
        prompt_ = Str(DesktopWord(action, MenuLabel::CurrentLanguage()), " [", key, "]");
    }
    if (prompt_object_) SetDisplayedText(*prompt_object_, prompt_);
}

void Reticle::Register() {
    static const bool done = [] {
        Registry::Instance().Add<Reticle>("Reticle").Field("Reach", &Reticle::Reach);
        return true;
    }();
    (void)done;
}

}  // namespace hush
