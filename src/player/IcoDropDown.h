#pragma once
// The drop button "IcoDropDown", shown while an item is in hand: a click empties the hand with a drop
// request, and MeHuman puts the item down at the drop point in its next frame.
#include "platform/core/Behaviour.h"

namespace hush {

class IcoDropDown : public Behaviour {
public:
    void ClickIco();

    static void Register();
};

}  // namespace hush
