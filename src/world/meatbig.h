#pragma once
// A large piece of meat the knife cuts (reach 3): each cut puts the meat item "gm_meat" just below it.
// While the meat is in the hand it is hidden and not found, so a cut then only makes its sound.
#include "world/ToolObstacle.h"

namespace hush {

class meatbig : public ToolObstacle {
public:
    meatbig() : ToolObstacle(3.0f, "Knife", "Text49") {}
    void TakeObject() override;

    static void Register();
};

}  // namespace hush
