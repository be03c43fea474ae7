#pragma once
// The canoe at the village's landing stage (reach 4, plain tap): with the paddle in hand the tap escapes by
// boat: progress and the third achievement are saved, the finale is told to play the canoe's sequence, the
// loading panel comes up and "final2" loads. Without the paddle the press says one is needed.
#include "world/ToolObstacle.h"

namespace hush {

class canoe : public ToolObstacle {
public:
    canoe() : ToolObstacle(4.0f, "canoePaddle", "Text46") {}
    void TakeObject() override;

    void SoundComplete();

    static void Register();
};

// The saves and the hand-over of a village escape, shared by the canoe and the bridge end: the achievement
// is set, `Level` rises to 2 (never falls), the save is written and `game2_Final` names the way taken.
void SaveVillageEscape(int& achievement, int finalSequence);

}  // namespace hush
