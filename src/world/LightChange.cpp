/*
 * Turns game time into a grey for the light beside it, which Start looks up once; without a light
 * only lerpedColor changes.
 */
#include "world/LightChange.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/math/Mathf.h"
#include "platform/render/Light.h"

namespace hush {

namespace {
constexpr float kFold = 4.0f;
}  // namespace

void LightChange::Start() { light_ = gameObject().GetComponent<Light>(); }

void LightChange::Update() {
    // Game time folded back and forth over [0, 4].
    const float cycle = std::fmod(Time::time(), 2 * kFold);
    const float t = cycle <= kFold ? cycle : 2 * kFold - cycle;
    // Only the first unit of t changes the grey: 7.5 s folds to 0.5 and gives 0.25, while from 1
    // to 4 it is black.
    const float k = Mathf::Clamp01(t);
    const float grey = 0.5f * (1 - k);
    lerpedColor = Color{grey, grey, grey, 1};
    if (light_) light_->color = lerpedColor;
}

void LightChange::Register() {
    static const bool done =
        (Registry::Instance().Add<LightChange>("LightChange").Field("lerpedColor", &LightChange::lerpedColor), true);
    (void)done;
}

}  // namespace hush
