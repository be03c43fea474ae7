/*
 * Moves the band each frame and makes the chapter title once, either on arrival or when
 * TimeChapter runs out, whichever comes first. StateChapter is the latch both paths share.
 */
#include "world/CanvasBlack.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace hush {

namespace {
// Half-width of the arrival zone. At 36 units per second and 60 frames per second a step is 0.6,
// far too small to jump across it.
constexpr float kArrived = 4.0f;
}  // namespace

void CanvasBlack::Start() {
    const ui::EventSystem* ui = ui::EventSystem::Current();
    const int height = ui ? static_cast<int>(ui->screenSize().y) : 1080;
    // Whole-number division: a height of 1080 gives 36, and 1000 gives 33.
    Speed = static_cast<float>(height / 30);
    rect_ = gameObject().GetComponent<ui::RectTransform>();
}

void CanvasBlack::MakeTitle() {
    // Set before the lookups, so a missing parent or prefab is not tried again every frame.
    StateChapter = true;
    GameObject* parent = engine().FindRequired("CanvasBlack", gameObject().name);
    if (!parent) return;
    if (GameObject* title = engine().Instantiate("UI/Chapter1", &parent->transform)) title->name = "Chapter1";
}

void CanvasBlack::Update() {
    const float dt = Time::deltaTime();
    TimeChapter -= dt;
    // Tested before the rect, so the title still comes when there is no RectTransform or the band
    // does not move.
    if (TimeChapter <= 0 && !StateChapter) MakeTitle();
    ui::RectTransform* rect = rect_.get();
    if (!rect) return;
    if (std::fabs(rect->anchoredPosition.y) > kArrived) {
        // Canvas y grows downwards: "down" adds, "up" subtracts.
        if (Parametr == 1) rect->anchoredPosition.y += Speed * dt;
        else if (Parametr == 2) rect->anchoredPosition.y -= Speed * dt;
        return;
    }
    if (!StateChapter) MakeTitle();
}

void CanvasBlack::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<CanvasBlack>("CanvasBlack")
            .Field("Parametr", &CanvasBlack::Parametr)
            .Field("Speed", &CanvasBlack::Speed)
            .Field("StateChapter", &CanvasBlack::StateChapter)
            .Field("TimeChapter", &CanvasBlack::TimeChapter);
        return true;
    }();
    (void)done;
}

}  // namespace hush
