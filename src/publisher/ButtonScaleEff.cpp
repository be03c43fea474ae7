/*
 * Pulses an object's scale through two parts that share isAdd: the coroutine Beat changes the
 * scale, and FixedUpdate reverses the direction at the limits. OnEnable prepares a disabled
 * animator, replaces unusable limits and starts Beat. When the time scale is no longer exactly 1,
 * Beat ends and hands over to the animator; stepping resumes only with the next OnEnable.
 */
#include "publisher/ButtonScaleEff.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"

namespace hush {

Animator* ButtonScaleEff::animator() const { return animator_.get(); }

void ButtonScaleEff::SetUpAnimator() {
    auto prefab = engine().LoadPrefab(kController);
    if (!prefab) {
        Log::Error(Str("'", gameObject().name, "': no animation controller \"", kController, "\" (", prefab.error(), ")"));
        return;
    }
    const auto& objects = prefab.value()->document()["objects"];
    // Only the first object of the prefab is examined. Without an animator section there, rig and
    // speed keep their values.
    const auto* section = objects.empty() || !objects[0].contains("animator") ? nullptr : &objects[0]["animator"];
    if (!animator_) animator_ = gameObject().GetComponent<Animator>();
    // The reference is kept, so enabling again reuses the same Animator.
    if (!animator_) animator_ = &gameObject().AddComponent<Animator>();
    if (section) {
        if (section->contains("rig") && (*section)["rig"].is_string()) animator_->rig = (*section)["rig"].get<std::string>();
        if (section->contains("speed") && (*section)["speed"].is_number()) animator_->speed = (*section)["speed"].get<float>();
    }
    animator_->unscaledTime = true;
    // Kept off until Beat ends, so that the two do not both drive the scale.
    animator_->SetEnabled(false);
}

void ButtonScaleEff::OnEnable() {
    SetUpAnimator();
    // Written as a negation so that equal limits and NaN are rejected as well.
    if (!(scaleStartValue < scaleEndValue)) {
        Log::Error("缩放参数错误，请重新设置");
        scaleStartValue = 1.0f;
        scaleEndValue = 1.4f;
    }
    StartCoroutine(Beat());
}

// Checked every frame rather than only after each wait: a game-time wait never ends while the game is
// paused, and the pause is exactly when the real-time controller must take over.
Coroutine ButtonScaleEff::Beat() {
    // Starting at 0 makes the first step immediate. The wait is reset rather than accumulated, so
    // there is at most one step per frame: going from 1.0 to 1.4 takes about 40 frames or more.
    double waited = 0;
    while (Time::timeScale() == 1.0f) {
        if (waited <= 0) {
            const float step = isAdd ? 0.01f : -0.01f;
            Vector3 s = transform().localScale();
            transform().SetLocalScale({s.x + step, s.y + step, s.z + step});
            waited = scaleCD;
        }
        co_await NextFrame();
        waited -= Time::deltaTime();
    }
    if (animator_) animator_->SetEnabled(true);
}

void ButtonScaleEff::FixedUpdate() {
    // One axis is enough to test, since Beat adds the same step to all three.
    const float x = transform().localScale().x;
    if (x >= scaleEndValue && isAdd) isAdd = false;
    else if (x <= scaleStartValue && !isAdd) isAdd = true;
}

void ButtonScaleEff::Register() {
    Registry::Instance()
        .Add<ButtonScaleEff>("ButtonScaleEff")
        .Field("scaleStartValue", &ButtonScaleEff::scaleStartValue)
        .Field("scaleEndValue", &ButtonScaleEff::scaleEndValue)
        .Field("scaleCD", &ButtonScaleEff::scaleCD)
        .Field("isAdd", &ButtonScaleEff::isAdd);
}

}  // namespace hush
