#pragma once
// The invisible look field "TouchField": each frame TouchDist is the drag of this frame in screen pixels,
// x right and y UP (dragging up looks up), from the platform drag field on the same object, which follows
// the pointer that pressed on the field by its id and adds the captured mouse and the right stick.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector.h"

namespace hush {

class FixedTouchField : public Behaviour {
public:
    void Start() override;
    void Update() override;

    Vector2 TouchDist;
    Vector2 PointerOld;
    int PointerId = 0;
    bool Pressed = false;
    float TimeLeft = 5.0f;

    static void Register();
};

}  // namespace hush
