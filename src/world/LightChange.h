#pragma once
// A light that breathes between mid grey and black: over each 8 seconds of game time it fades to black in
// the first second, stays dark for six and comes back in the last.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Color.h"

namespace hush {

class Light;

class LightChange : public Behaviour {
public:
    void Update() override;

    void Start() override;

    Color lerpedColor = Color::white();  // the colour last given to the light

    static void Register();

private:
    ComponentRef<Light> light_;
};

}  // namespace hush
