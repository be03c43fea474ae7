/*
 * Ends the village by boat: TakeObject saves the progress first and loads the finale last.
 */
#include "world/canoe.h"

#include "menus/SaveLoadG.h"
#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void SaveVillageEscape(int& achievement, int finalSequence) {
    using VG = VariblesGlobal;
    achievement = 1;
    // Lifts 0 or 1 to 2 and leaves 3 as it is; like the achievement, it is set before SaveData so
    // the save can hold it.
    if (VG::Level <= 2) VG::Level = 2;
    SaveLoadG::SaveData();
    VG::game2_Final = finalSequence;
}

void canoe::SoundComplete() { PlaySound("Sound/SoundComplete"); }

void canoe::TakeObject() {
    SaveVillageEscape(VariblesGlobal::Achievement3, 0);
    CreateUnderCanvas("UI/PanelLoad", "PanelLoad");
    SoundComplete();
    engine().LoadScene("final2");
}

void canoe::Register() {
    static const bool done = [] {
        RegisterFamily<canoe>("canoe", false).Action("SoundComplete", &canoe::SoundComplete);
        return true;
    }();
    (void)done;
}

}  // namespace hush
