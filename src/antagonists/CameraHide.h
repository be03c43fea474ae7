#pragma once
// A cabinet to hide in. A tap within 4 units, made while neither old person sees the player (nor did in
// the last second), hides the player: the view switches to the cabinet's own camera, the button
// "icoShowMe" to come out appears, and one hiding in three (when CallGrandMA is set) brings the
// grandmother to look in the cabinet. A press while seen shows Text4 instead.
#include "player/ClickPickup.h"

namespace hush {

class Camera;

class CameraHide : public ClickPickup {
public:
    CameraHide() : ClickPickup(ClickVariant::Plain, 4.0f) {}
    void Start() override;
    void TakeObject() override { HideMe(); }

    void HideMe();

    ComponentRef<Camera> Cam;  // the view from inside, on the cabinet's own object
    bool CallGrandMA = true;

    static void Register();

protected:
    bool PressAccepted() override;
};

}  // namespace hush
