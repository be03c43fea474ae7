#pragma once
// What every door shares: the player's body, the reach of 4 units and the 0.3 s tap. A release counts
// only for a press of the same touch that counted (a stale clickTime, 0 at scene start, never stands in
// for one). Distances and times compare inclusively, with the same 1e-4 slack as the pickups.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

class DoorTap : public Behaviour {
public:
    void Start() override;

    ObjectRef Player;  // "FPSController"
    float clickTime = 0;           // game time of the last press that counted

    static constexpr float kReach = 4.0f;

    template <class C>
    static ClassBuilder<C> RegisterFamily(const std::string& name) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("Player", static_cast<ObjectRef C::*>(&DoorTap::Player))
            .Field("clickTime", static_cast<float C::*>(&DoorTap::clickTime))
            .Action("OpenClose", static_cast<void (C::*)()>(&C::OpenClose));
        return b;
    }

protected:
    bool WithinReach() const;
    void CountPress();
    // True once for a release within the window and within reach of a counted press.
    bool ReleaseCounts();
    // A press that did not count ends the touch: its release must not fall back on an older press.
    void RefusePress() { pressCounted_ = false; }

private:
    bool pressCounted_ = false;
};

}  // namespace hush
