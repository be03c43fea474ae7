#pragma once
// The red cable the wire cutters cut (reach 3, no message). In the house the cut switches off the
// surveillance camera (Camera01 1); in the village it de-energizes the electrified door
// (game2_OpenDoor 1), crackles and lights the green lamp "CodeDoorGreen". In any case the cable is gone.
#include <string>

#include "world/ToolObstacle.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class RedCabel : public ToolObstacle {
public:
    RedCabel() : ToolObstacle(3.0f, "Kusachki", nullptr) {}
    void Start() override;
    void TakeObject() override;

    ObjectRef CodeDoorGreen;  // village only: found and hidden at scene start
    std::string sceneName;                // the scene that was active at scene start

    static void Register();
};

}  // namespace hush
