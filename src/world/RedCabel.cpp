/*
 * Makes the cable's cut act by scene: Start records the scene name and readies what that scene
 * needs, and TakeObject branches on the recorded name.
 */
#include "world/RedCabel.h"

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void RedCabel::Start() {
    ToolObstacle::Start();
    sceneName = engine().activeSceneName();
    // A new game in the house starts with its camera watching again, whatever an earlier game cut.
    if (sceneName == "game") VariblesGlobal::Camera01 = 0;
    if (sceneName == "game2") {
        // Looked up before it is hidden and kept, so TakeObject can show it again without
        // searching for an inactive object.
        CodeDoorGreen = engine().FindRequired("CodeDoorGreen", gameObject().name);
        if (CodeDoorGreen) CodeDoorGreen->SetActive(false);
    }
}

void RedCabel::TakeObject() {
    if (sceneName == "game") {
        VariblesGlobal::Camera01 = 1;
    } else if (sceneName == "game2") {
        VariblesGlobal::game2_OpenDoor = 1;
        PlaySound("sound/SoundElectricalReset");
        if (CodeDoorGreen) CodeDoorGreen->SetActive(true);
    }
    // Runs in every scene; one that is neither game nor game2 only loses the cable.
    engine().Destroy(&gameObject());
}

void RedCabel::Register() {
    static const bool done = [] {
        RegisterFamily<RedCabel>("RedCabel", false)
            .Field("CodeDoorGreen", &RedCabel::CodeDoorGreen)
            .Field("sceneName", &RedCabel::sceneName);
        return true;
    }();
    (void)done;
}

}  // namespace hush
