#pragma once
// The finale's end volume. When the player's body reaches it the win panel "Panel" comes up and the
// engine fades out (one volume unit per second); Timer2 seconds later the picture "ImageText" goes and
// the second panel "Panel2" with the two buttons appears.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class AudioSource;

class trigger : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(GameObject& other) override;
    void OnTriggerEnter(GameObject& other) override;

    ObjectRef Panel;
    ObjectRef Panel2;
    ObjectRef ImageText;
    float Timer2 = 5.0f;
    int State1 = 0;  // the second panel is up
    int State2 = 0;  // the end volume was reached
    ComponentRef<AudioSource> Engine;  // the car's engine, on "BMWX54"

    static void Register();

private:
    void Reached();
};

}  // namespace hush
