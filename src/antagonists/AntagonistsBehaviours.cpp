#include "antagonists/AntagonistsBehaviours.h"

#include "antagonists/CameraHide.h"
#include "antagonists/CameraZone.h"
#include "antagonists/GameOver.h"
#include "antagonists/HelpHint.h"
#include "antagonists/HumanMa.h"
#include "antagonists/HumanPa.h"
#include "antagonists/PanelDeath.h"
#include "antagonists/PanelSafeZone.h"
#include "antagonists/SafeZoneRate.h"
#include "antagonists/ShowMe.h"
#include "antagonists/Ventilyaciya.h"
#include "antagonists/game2MostDeathTtrigger.h"

namespace hush {

void RegisterAntagonistsBehaviours() {
    HumanMa::Register();
    HumanPa::Register();
    CameraHide::Register();
    ShowMe::Register();
    Zone1::Register();
    Zone2::Register();
    Ventilyaciya::Register();
    HelpShkaff::Register();
    HelpCar::Register();
    HelpDiraPol::Register();
    HelpSafeZona::Register();
    HelpSafeZona2::Register();
    PanelSafeZone::Register();
    SafeZoneRate::Register();
    GameOver::Register();
    PanelDeath::Register();
    game2MostDeathTtrigger::Register();
}

}  // namespace hush
