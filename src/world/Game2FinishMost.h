#pragma once
// The far end of the village bridge, an invisible volume: the player's body reaching it escapes over the
// bridge (progress and the second achievement saved, the finale's walk sequence chosen, the loading panel,
// "final2"). Other bodies (the hunters, a thrown item) pass. The escape runs once: a body that touches the
// volume again before the new scene is up changes nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class Game2FinishMost : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

    void SoundComplete();

    ObjectRef Player;  // "FPSController", found at scene start

    static void Register();

private:
    bool escaped_ = false;
};

}  // namespace hush
