/*
 * Forwards to each type's own Register, so repeat calls stay harmless only while those guard
 * themselves.
 */
#include "state/StateBehaviours.h"

#include "state/Destroy.h"
#include "state/GameLoad.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"

namespace hush {

void RegisterStateBehaviours() {
    VariblesGlobal::Register();
    GameLoad::Register();
    infoboxText::Register();
    Destroy::Register();
}

}  // namespace hush
