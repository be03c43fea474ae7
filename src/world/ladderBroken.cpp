/*
 * Swaps the broken ladder for the mended one. Start keeps a reference to the mended ladder and
 * hides it, so TakeObject can show it later and destroy this object.
 */
#include "world/ladderBroken.h"

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void ladderBroken::Start() {
    ToolObstacle::Start();
    set_ladderLong = engine().FindRequired("ladderLong811u82", gameObject().name);
    if (set_ladderLong) set_ladderLong->SetActive(false);
}

// One nail is enough, and the count is only read here, not lowered.
bool ladderBroken::AlsoNeeded() const { return VariblesGlobal::game2_Gvozdi >= 1; }

void ladderBroken::TakeObject() {
    PlaySound("Sound/SoundComplete");
    if (set_ladderLong) set_ladderLong->SetActive(true);
    engine().Destroy(&gameObject());
}

void ladderBroken::Register() {
    static const bool done = [] {
        RegisterFamily<ladderBroken>("ladderBroken", false).Field("set_ladderLong", &ladderBroken::set_ladderLong);
        return true;
    }();
    (void)done;
}

}  // namespace hush
