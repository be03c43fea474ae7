/*
 * Makes the field's image transparent at the start, then copies the drag field's press state and
 * movement into its own fields each frame.
 */
#include "player/FixedTouchField.h"

#include "platform/core/Registry.h"
#include "platform/ui/DragField.h"
#include "platform/ui/Image.h"

namespace hush {

void FixedTouchField::Start() {
    // The field catches the pointer but is never drawn.
    if (auto* image = gameObject().GetComponent<ui::Image>()) image->color.a = 0;
}

void FixedTouchField::Update() {
    auto* field = gameObject().GetComponent<ui::DragField>();
    // Without a drag field the distance is cleared, so an old drag cannot keep turning the view.
    if (!field) {
        TouchDist = {};
        return;
    }
    bool wasPressed = Pressed;
    Pressed = field->isPressed();
    // Taken only on the frame a press begins, so the id stays readable after the release.
    if (Pressed && !wasPressed) PointerId = field->pointerId();
    Vector2 d = field->frameDelta();
    TouchDist = {d.x, -d.y};
    PointerOld += TouchDist;
}

void FixedTouchField::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<FixedTouchField>("FixedTouchField")
            .Field("TouchDist", &FixedTouchField::TouchDist)
            .Field("PointerOld", &FixedTouchField::PointerOld)
            .Field("PointerId", &FixedTouchField::PointerId)
            .Field("Pressed", &FixedTouchField::Pressed)
            .Field("TimeLeft", &FixedTouchField::TimeLeft);
        return true;
    }();
    (void)done;
}

}  // namespace hush
