/*
 * Gathers the registration of the world classes in one call, so that the Registry knows them by
 * name. Each class describes itself in its own static Register, and the function here just runs
 * them one after another. A new class needs both its include and its line in the list, or this
 * call will not register it.
 */
#include "world/WorldBehaviours.h"

#include "world/ActionBochka.h"
#include "world/ActionCar.h"
#include "world/ActionWood.h"
#include "world/Battery.h"
#include "world/CODE.h"
#include "world/CameraFilm.h"
#include "world/CameraFinish.h"
#include "world/CanvasBlack.h"
#include "world/Door.h"
#include "world/DoorCode.h"
#include "world/DoorGame2.h"
#include "world/DoorPistol.h"
#include "world/DoorReshetka.h"
#include "world/DoorSafe.h"
#include "world/DoorV2.h"
#include "world/FinishUi.h"
#include "world/Game2FinishMost.h"
#include "world/Game2Canoe.h"
#include "world/Game2FinishPromo.h"
#include "world/IcoShoot.h"
#include "world/LightChange.h"
#include "world/PartPistol.h"
#include "world/PromoGame2.h"
#include "world/Pictures.h"
#include "world/Pistol.h"
#include "world/PromoStart.h"
#include "world/RedCabel.h"
#include "world/ShootBool.h"
#include "world/WallBreak.h"
#include "world/bmwx5.h"
#include "world/canoe.h"
#include "world/game2FinishTaxi.h"
#include "world/game2WalkFinish.h"
#include "world/ladderBroken.h"
#include "world/meatbig.h"
#include "world/screwObject.h"
#include "world/trigger.h"
#include "world/warbench.h"

namespace hush {

// The direct calls also make the linker keep each class's object file, which a static library
// would otherwise drop when nothing refers to it.
void RegisterWorldBehaviours() {
    Door::Register();
    DoorGame2::Register();
    DoorCode::Register();
    DoorSafe::Register();
    DoorV2::Register();
    DoorReshetka::Register();
    DoorPistol::Register();
    // WallBreak, RedCabel and canoe share the base ToolObstacle, which has no entry: its
    // constructor is protected, so it cannot be created by itself.
    WallBreak::Register();
    ActionBochka::Register();
    ActionWood::Register();
    ladderBroken::Register();
    meatbig::Register();
    screwObject::Register();
    RedCabel::Register();
    CODE::Register();
    PartPistol::Register();
    warbench::Register();
    Pistol::Register();
    Battery::Register();
    IcoShoot::Register();
    ShootBool::Register();
    ActionCar::Register();
    CameraFinish::Register();
    bmwx5::Register();
    trigger::Register();
    FinishUi::Register();
    Game2Canoe::Register();
    game2WalkFinish::Register();
    game2FinishTaxi::Register();
    Game2FinishPromo::Register();
    PromoStart::Register();
    CameraFilm::Register();
    CanvasBlack::Register();
    LightChange::Register();
    Pictures::Register();
    canoe::Register();
    Game2FinishMost::Register();
    PromoGame2::Register();
}

}  // namespace hush
