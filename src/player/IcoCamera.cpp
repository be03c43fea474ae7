/*
 * Pulses the icon: each frame applies Size to the rectangle as a square, chooses the step at the
 * turning points and adds it for the next frame.
 */
#include "player/IcoCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace hush {

void IcoCamera::Update() {
    if (auto* rect = gameObject().GetComponent<ui::RectTransform>()) rect->sizeDelta = {Size, Size};
    // Between the limits SizePlus keeps the step chosen at the last turning point, its sign being
    // the direction; at 140 a 0.02 s frame gives +1.4.
    if (Size <= 140) SizePlus = 70 * Time::deltaTime();
    if (Size >= 180) SizePlus = -70 * Time::deltaTime();
    Size += SizePlus;
}

void IcoCamera::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<IcoCamera>("IcoCamera")
            .Field("State", &IcoCamera::State)
            .Field("Size", &IcoCamera::Size)
            .Field("SizePlus", &IcoCamera::SizePlus);
        return true;
    }();
    (void)done;
}

}  // namespace hush
