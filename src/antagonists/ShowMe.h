#pragma once
// The button that ends a hiding: the player is visible again and the cabinet's camera goes off. The
// cabinet hands its camera over when it makes the button.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Camera;

class ShowMe : public Behaviour {
public:
    void ShowMePls();

    ComponentRef<Camera> Cam;

    static void Register();
};

}  // namespace hush
