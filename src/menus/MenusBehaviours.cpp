/*
 * Gives the registry the menu behaviours through one call, by running each class's own Register in
 * turn. The loading, focus, label, music and achievement classes each keep a static flag in
 * Register, so running this again does not add them twice.
 */
#include "menus/MenusBehaviours.h"

#include "menus/ChangeLanguage.h"
#include "menus/DesktopLabel.h"
#include "menus/LevelSelectBtn.h"
#include "menus/LoadScene.h"
#include "menus/LoadingBar.h"
#include "menus/MenuFocus.h"
#include "menus/MenuLabel.h"
#include "menus/MusicManager.h"
#include "menus/PanelAchievements.h"
#include "menus/PanelLoad2.h"
#include "menus/PanelDesktop.h"
#include "menus/PanelSetup.h"
#include "menus/PauseMenu.h"
#include "menus/StartUiMain.h"
#include "menus/pregame.h"
#include "menus/selectchapter.h"
#include "menus/SaveLoadG.h"
#include "menus/VariblesGlobalText.h"

namespace hush {

// A new menu behaviour needs its header included above and its Register call added here.
void RegisterMenusBehaviours() {
    VariblesGlobalText::Register();
    ChangeLanguage::Register();
    SaveLoadG::Register();
    LoadingBar::Register();
    LoadScene::Register();
    StartUiMain::Register();
    PanelAchievements::Register();
    MusicManager::Register();
    PanelLoad2::Register();
    MenuLabel::Register();
    MenuFocus::Register();
    pregame::Register();
    selectchapter::Register();
    PanelSetup::Register();
    LevelSelectBtn::Register();
    PauseMenu::Register();
    PanelDesktop::Register();
    DesktopLabel::Register();
}

}  // namespace hush
