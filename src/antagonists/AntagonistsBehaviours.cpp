/*
 * Registers the behaviour classes listed here by calling the static Register of each, so that a
 * scene can name them as text. It has to run before a scene that names one of them is loaded.
 * Register functions such as CameraHide's or Zone1's do their work in the initializer of a
 * function-local static, so calling this again adds nothing twice.
 */
#include "antagonists/AntagonistsBehaviours.h"

#include "antagonists/CameraHide.h"
#include "antagonists/CameraZone.h"
#include "antagonists/CaptionLabel.h"
#include "antagonists/ChInfoDog.h"
#include "antagonists/ChInfoMa.h"
#include "antagonists/ChInfoMain.h"
#include "antagonists/ChInfoPa.h"
#include "antagonists/DogGrandpa.h"
#include "antagonists/DogMost.h"
#include "antagonists/FilmCaption.h"
#include "antagonists/GameOver.h"
#include "antagonists/HelpHint.h"
#include "antagonists/HumanMa.h"
#include "antagonists/HumanPa.h"
#include "antagonists/PanelDeath.h"
#include "antagonists/PanelSafeZone.h"
#include "antagonists/SafeZoneRate.h"
#include "antagonists/ShowMe.h"
#include "antagonists/Ventilyaciya.h"
#include "antagonists/chapter1dog1.h"
#include "antagonists/chapter1dog2.h"
#include "antagonists/chapter1dog3.h"
#include "antagonists/chapter1grandpa1.h"
#include "antagonists/chapter1grandpa1grandpa.h"
#include "antagonists/chapter1granny1.h"
#include "antagonists/chapter1granny1granny.h"
#include "antagonists/game2MostDeathTtrigger.h"
#include "antagonists/game2PaTrigger.h"
#include "antagonists/game2PaTrigger2.h"

namespace hush {

// A new behaviour of this group needs its header above and its own line here, since including the
// header registers nothing.
void RegisterAntagonistsBehaviours() {
    HumanMa::Register();
    HumanPa::Register();
    DogGrandpa::Register();
    DogMost::Register();
    CameraHide::Register();
    ShowMe::Register();
    // Zone1 and Zone2 share CameraZone.h; their base is abstract and so has no entry.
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
    game2PaTrigger::Register();
    game2PaTrigger2::Register();
    chapter1granny1::Register();
    chapter1granny1granny::Register();
    chapter1grandpa1::Register();
    chapter1grandpa1grandpa::Register();
    chapter1dog1::Register();
    chapter1dog2::Register();
    chapter1dog3::Register();
    // ChInfoMain switches the gallery's models, while the dog, Ma and Pa entries after it are the
    // Turntable classes.
    ChInfoMain::Register();
    ChInfoMa::Register();
    ChInfoPa::Register();
    ChInfoDog::Register();
    FilmCaption::Register();
    CaptionLabel::Register();
}

}  // namespace hush
