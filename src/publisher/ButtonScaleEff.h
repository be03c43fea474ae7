#pragma once
// A pulsing button: while the game runs at normal speed its scale beats between scaleStartValue and
// scaleEndValue in steps of 0.01 every scaleCD seconds of game time; once the game is paused or slowed,
// the animation controller "My/Animations/Controller/ButtonScale" (real time) takes the beat over.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Animator;

class ButtonScaleEff : public Behaviour {
public:
    void OnEnable() override;
    void FixedUpdate() override;

    float scaleStartValue = 1.0f;
    float scaleEndValue = 1.4f;
    float scaleCD = 0.015f;
    bool isAdd = true;

    static constexpr const char* kController = "My/Animations/Controller/ButtonScale";
    Animator* animator() const;
    static void Register();

private:
    void SetUpAnimator();
    Coroutine Beat();
    ComponentRef<Animator> animator_;
};

}  // namespace hush
