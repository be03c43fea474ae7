#pragma once
// Sits on the info box: when the box starts it shows the global infoboxText on its text "infoboxText",
// then removes the whole box after TimeLeft seconds of game time (frozen while the time scale is 0). The
// box is parked for the next message rather than destroyed; a box handed out again shows the message of
// that moment and counts its time afresh when it is switched on.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class infoboxText : public Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float TimeLeft = 5.0f;

    // The active box "infobox" made last, until its removal; nullptr when none shows. Lets the show step skip
    // a search of the whole scene on the frequent path, a message arriving while a box shows.
    static infoboxText* Showing();

    static void Register();

private:
    void ShowMessage();

    static inline ComponentRef<infoboxText> latest_;
    float showFor_ = 5.0f;  // TimeLeft as the scene set it
    bool parked_ = false;
};

}  // namespace hush
