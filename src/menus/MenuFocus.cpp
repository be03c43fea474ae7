/*
 * Steers one focused button per menu with keys, pad or stick, and presses it through the button's
 * own Click. Enabled navigators stand in a shared list, and the last one acts. Its Update reads
 * the input, turns it into a move, a step, a submit or a back, and calls the matching method;
 * LateUpdate then fits the frame around the result. Each of those methods except GoBack starts
 * with EnsureFocus, since the remembered button may have been hidden or covered since the last
 * frame. The static shown_ flag is shared by the navigators, so it carries over between menus.
 */
#include "menus/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace hush {

namespace {
// Raw pointers in the order of enabling, the acting navigator at the back. OnEnable adds an entry,
// and both OnDisable and OnDestroy remove it, so no pointer should outlive its object.
std::vector<MenuFocus*>& Navigators() {
    static std::vector<MenuFocus*> list;
    return list;
}

void SetMenuNavigation(bool on) {
    if (input::InputSystem* input = input::InputSystem::Current()) input->SetMenuNavigation(on);
}

Vector2 ScreenSize() {
    ui::EventSystem* events = ui::EventSystem::Current();
    return events ? events->screenSize() : Vector2{1920, 1080};
}

ui::Rect RectOf(const GameObject& object) {
    const auto* rect = object.GetComponent<ui::RectTransform>();
    return rect ? rect->ScreenRect(ScreenSize()) : ui::Rect{};
}

Vector2 CentreOf(const GameObject& object) {
    const ui::Rect r = RectOf(object);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// Which way the devices point this frame, as a screen direction (y down), one axis at a time.
Vector2 HeldDirection(const input::InputSystem& input) {
    const Vector2 axes = input.moveAxes();
    if (std::max(std::abs(axes.x), std::abs(axes.y)) < 0.5f) return {};
    // The larger axis wins, and a tie goes to the horizontal. The axes have y up and the screen y
    // down, hence the sign flip: (0.6, -0.7) becomes (0, 1), a move down.
    if (std::abs(axes.x) >= std::abs(axes.y)) return {axes.x > 0 ? 1.0f : -1.0f, 0};
    return {0, axes.y > 0 ? -1.0f : 1.0f};
}

bool AnyKeyDown(const input::InputSystem& input, const char* action) {
    auto keys = input.settings().bindings.find(action);
    if (keys == input.settings().bindings.end()) return false;
    return std::any_of(keys->second.begin(), keys->second.end(), [&](const std::string& k) { return input.GetKeyDown(k); });
}

// A move key or a d-pad button that went down this frame, as a screen direction.
Vector2 PressedDirection(const input::InputSystem& input) {
    if (AnyKeyDown(input, "MoveForward") || input.GetKeyDown("Up") || input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_UP))
        return {0, -1};
    if (AnyKeyDown(input, "MoveBack") || input.GetKeyDown("Down") || input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        return {0, 1};
    if (AnyKeyDown(input, "MoveLeft") || input.GetKeyDown("Left") || input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        return {-1, 0};
    if (AnyKeyDown(input, "MoveRight") || input.GetKeyDown("Right") || input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        return {1, 0};
    return {};
}

bool SubmitPressed(const input::InputSystem& input) {
    return input.GetKeyDown("Return") || input.GetKeyDown("Keypad Enter") ||
           input.GamepadButtonDown(SDL_CONTROLLER_BUTTON_A) || AnyKeyDown(input, "Use");
}
}  // namespace

MenuFocus* MenuFocus::Active() { return Navigators().empty() ? nullptr : Navigators().back(); }

void MenuFocus::Start() {
    // A misspelt name would quietly leave a menu without its way back.
    for (const std::string& name : Back)
        if (!engine().FindIncludingInactive(name))
            Log::Warning(Str("MenuFocus on \"", gameObject().name, "\": Back button \"", name, "\" not found"));
    if (!First.empty() && !engine().FindIncludingInactive(First))
        Log::Warning(Str("MenuFocus on \"", gameObject().name, "\": First button \"", First, "\" not found"));
}

void MenuFocus::OnEnable() {
    // Erasing first moves a navigator that is enabled again to the back and keeps it from being
    // listed twice.
    std::erase(Navigators(), this);
    Navigators().push_back(this);
    SetMenuNavigation(true);
}

void MenuFocus::OnDisable() {
    std::erase(Navigators(), this);
    // Closing a panel's navigator hands control to the one enabled before it, so menu navigation
    // goes off only when the list is empty.
    SetMenuNavigation(!Navigators().empty());
    if (frame_ && !frame_->isDestroyed()) frame_->SetActive(false);
}

void MenuFocus::OnDestroy() { std::erase(Navigators(), this); }

bool MenuFocus::IsCandidate(const GameObject* object) const {
    if (!object || !object->activeInHierarchy() || object->isDestroyed()) return false;
    // The publisher's corner set (tagged "NoFocus") is left to the pointer: a move off the menu's own
    // buttons must not land on the shell's exit.
    for (const Transform* t = &object->transform; t; t = t->parent())
        if (t->gameObject().CompareTag("NoFocus")) return false;
    const auto* button = object->GetComponent<ui::Button>();
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
    ui::EventSystem* events = ui::EventSystem::Current();
    if (!events) return false;
    // The button that a press at the centre would reach: the nearest one at or above the element hit.
    const GameObject* hit = events->Raycast(CentreOf(*object));
    // A hit on a button's label climbs to that button and matches. A hit on another button, or on
    // a cover with no button above it, rules the object out.
    for (const Transform* t = hit ? &hit->transform : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<ui::Button>()) return &t->gameObject() == object;
    return false;
}

std::vector<ui::Button*> MenuFocus::Candidates() const {
    std::vector<std::pair<Vector2, ui::Button*>> found;
    for (const auto& o : engine().objects())
        if (IsCandidate(o.get())) found.emplace_back(CentreOf(*o), o->GetComponent<ui::Button>());
    // Rows of 40 pixels from the top, each left to right.
    auto row = [](const Vector2& centre) { return std::lround(centre.y / 40.0f); };
    // Rounding groups centres by their nearest multiple of 40: y 90 and 95 both give row 2 and are
    // ordered by x, while y 110 gives row 3. Equal positions keep the engine's object order
    // because the sort is stable.
    std::stable_sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
        if (row(a.first) != row(b.first)) return row(a.first) < row(b.first);
        return a.first.x < b.first.x;
    });
    std::vector<ui::Button*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

void MenuFocus::EnsureFocus() {
    if (IsCandidate(focused_.get())) return;
    const std::vector<ui::Button*> candidates = Candidates();
    if (candidates.empty()) {
        focused_ = nullptr;
        return;
    }
    // First wins only while it can take the focus; when hidden or covered it gives way to the
    // first button in reading order.
    if (GameObject* first = First.empty() ? nullptr : engine().Find(First); IsCandidate(first)) {
        focused_ = first;
        return;
    }
    focused_ = &candidates.front()->gameObject();
}

bool MenuFocus::Move(Vector2 direction) {
    EnsureFocus();
    if (!focused_) return false;
    const Vector2 from = CentreOf(*focused_);
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (ui::Button* b : Candidates()) {
        GameObject* o = &b->gameObject();
        if (o == focused_) continue;
        const Vector2 d = CentreOf(*o) - from;
        // With a unit direction along one axis, along is the distance ahead in pixels and across
        // the distance to the side, whatever its sign.
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Drops buttons behind the current one or within a pixel of level with it, so a move right
        // can't land on one straight above.
        if (along <= 1) continue;
        // Straight ahead beats a shorter diagonal step.
        const float score = along + 2.5f * across;
        // A button 100 ahead and 40 aside scores 200 and loses to one 180 straight ahead. A tie
        // keeps the earlier in reading order.
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (!best) return false;
    focused_ = best;
    return true;
}

void MenuFocus::Step(int delta) {
    EnsureFocus();
    const std::vector<ui::Button*> candidates = Candidates();
    if (candidates.empty()) return;
    const auto n = static_cast<int>(candidates.size());
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (&candidates[static_cast<size_t>(i)]->gameObject() == focused_) at = i;
    // Adding n before the second remainder handles a negative step: from 0 of 4 with delta -1, (-1
    // % 4 + 4) % 4 is 3, the last button.
    focused_ = &candidates[static_cast<size_t>(((at + delta) % n + n) % n)]->gameObject();
}

bool MenuFocus::Submit() {
    EnsureFocus();
    if (!focused_) return false;
    // EnsureFocus leaves either a candidate or null, and a candidate has a Button, so the
    // component needs no check here.
    return focused_->GetComponent<ui::Button>()->Click();
}

bool MenuFocus::GoBack() {
    // Names are tried in list order, and those that are absent, hidden or covered are passed over,
    // so a panel's close button can be listed ahead of the menu's own exit.
    for (const std::string& name : Back) {
        GameObject* o = engine().Find(name);
        if (IsCandidate(o)) return o->GetComponent<ui::Button>()->Click();
    }
    return false;
}

void MenuFocus::Update() {
    // Objects destroyed since the last frame are gone from the engine's list: forget them before any use.
    if (Active() != this) return;
    input::InputSystem* input = input::InputSystem::Current();
    if (!input) return;
    // Repeated each frame because the call in OnEnable does nothing when no input system exists at
    // that moment.
    SetMenuNavigation(true);
    if (input->touchCount() > 0 || input->mouseButton()) shown_ = false;
    // A newly tapped or clicked button is where the keys go on from.
    if (ui::EventSystem* events = ui::EventSystem::Current()) {
        GameObject* selected = events->selected();
        // Only a change of selection moves the focus. Without that test a selection that stays put
        // would pull the focus back after a key move.
        if (selected != lastSelected_ && IsCandidate(selected)) focused_ = selected;
        lastSelected_ = selected;
    }

    // A key or d-pad press steps once; a stick pushed over steps once; anything held repeats.
    const Vector2 held = HeldDirection(*input);
    Vector2 direction = PressedDirection(*input);
    // A key press takes precedence; the stick counts only when its direction differs from last
    // frame's.
    if (direction == Vector2{} && held != Vector2{} && held != heldDirection_) direction = held;
    if (direction != Vector2{}) {
        repeatIn_ = kRepeatDelay;
    } else if (held != Vector2{} && held == heldDirection_) {
        // A held direction repeats first after 0.45 s and then every 0.15 s. Unscaled time keeps
        // this going in a menu shown with the time scale at 0.
        repeatIn_ -= Time::unscaledDeltaTime();
        if (repeatIn_ <= 0) {
            direction = held;
            repeatIn_ = kRepeatEvery;
        }
    }
    heldDirection_ = held;
    const bool move = direction != Vector2{};
    const bool tab = input->GetKeyDown("Tab");
    const bool submit = SubmitPressed(*input);
    const bool back = input->GetKeyDown("Escape");
    if (!move && !tab && !submit && !back) return;

    // Back runs before the check on shown_, so Escape works at the first press and leaves the
    // frame's visibility as it was.
    if (back) {
        GoBack();
        return;
    }
    // The first key after a touch or a click only shows where the focus is.
    const bool wasShown = shown_;
    shown_ = true;
    EnsureFocus();
    if (!wasShown) return;
    if (move) Move(direction);
    else if (tab) Step(input->GetKey("Left Shift") || input->GetKey("Right Shift") ? -1 : 1);
    else if (submit) Submit();
}

void MenuFocus::LateUpdate() {
    if (Active() != this) return;
    PlaceFrame();
}

void MenuFocus::PlaceFrame() {
    const bool visible = shown_ && IsCandidate(focused_.get());
    if (!visible) {
        if (frame_ && !frame_->isDestroyed()) frame_->SetActive(false);
        return;
    }
    if (!frame_ || frame_->isDestroyed()) {
        Transform* canvas = nullptr;
        // The loop doesn't stop at the first canvas, so the outermost one above the button becomes
        // the parent.
        for (Transform* t = &focused_->transform; t; t = t->parent())
            if (t->gameObject().GetComponent<ui::Canvas>()) canvas = t;
        if (noFrame_) return;
        frame_ = engine().Instantiate("UI/FocusFrame", canvas);
        noFrame_ = !frame_;  // the error is logged once; the keys still work without the frame
        if (!frame_) return;
    }
    // Last child of the canvas: drawn over everything on it.
    Transform* canvas = frame_->transform.parent();
    if (canvas && canvas->GetChild(canvas->childCount() - 1) != &frame_->transform) {
        frame_->transform.SetParent(nullptr, false);
        frame_->transform.SetParent(canvas, false);
    }
    frame_->SetActive(true);
    const ui::Canvas* c = canvas ? canvas->gameObject().GetComponent<ui::Canvas>() : nullptr;
    const float scale = c ? c->ScaleFactor(ScreenSize()) : 1.0f;
    const ui::Rect r = RectOf(*focused_);
    constexpr float kMargin = 8;  // reference pixels around the button
    auto* rect = frame_->GetComponent<ui::RectTransform>();
    // With anchors and pivot at one corner, anchoredPosition is a plain offset from it and
    // sizeDelta the full size.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    // Dividing by the scale turns screen pixels into reference pixels: at scale 2, a button at x
    // 200 and 300 wide gets a frame at x 92, 166 wide.
    rect->anchoredPosition = {r.x / scale - kMargin, r.y / scale - kMargin};
    rect->sizeDelta = {r.width / scale + 2 * kMargin, r.height / scale + 2 * kMargin};
}

void MenuFocus::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<MenuFocus>("MenuFocus")
            .Field("Back", &MenuFocus::Back)
            .Field("First", &MenuFocus::First);
        return true;
    }();
    (void)done;
}

}  // namespace hush
