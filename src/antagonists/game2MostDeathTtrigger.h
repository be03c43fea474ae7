#pragma once
// The volume under the village bridge: a player who falls in is put back at "SpawnPoint". It is not a
// catch: the death counter stays as it is.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class game2MostDeathTtrigger : public Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

    ObjectRef Player;
    float Timer = 0;

    static void Register();
};

}  // namespace hush
