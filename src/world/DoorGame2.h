#pragma once
// The electrified door of the village: a Door whose lock is the cut cable (game2_OpenDoor 1), not a key.
// Until then a tap from any distance says to follow the wires and rattles the door.
#include "world/Door.h"

namespace hush {

class DoorGame2 : public Door {
public:
    void OnPointerDown() override;
    std::string ValidateSceneValues() const override { return {}; }  // the cut cable is its lock

    static void Register();
};

}  // namespace hush
