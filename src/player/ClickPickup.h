#pragma once
// The tap protocol of everything the player acts on in the world: a press that starts within reach stores
// the game time; the release of that touch, within 0.3 s of game time and again within reach, calls
// TakeObject. Variants: Guarded also refuses a release made on the drop button "IcoDropDown" (the button
// lies over the world, and its tap must not pick up what is behind it); ReachOnly does not time the tap.
// In every variant a touch that went down on an on-screen control (a button, the joystick, a panel, the
// found-item tip's close) is that control's, not the world's: its press is not recorded and its release
// takes nothing. A touch that went down on the look field or on bare screen stays a world tap wherever
// it ends.
// Reach and time compare inclusively, with a tolerance of 1e-4 for float rounding of frame sums.
//
// Derived classes give the variant and reach, implement TakeObject, and may add a press condition
// (PressAccepted: runs only for presses within reach; false leaves clickTime as it was).
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Registry.h"

namespace hush {

enum class ClickVariant { Guarded, Plain, ReachOnly };

class ClickPickup : public Behaviour {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    virtual void TakeObject() = 0;

    ObjectRef Player;  // "FPSController", found when the scene starts
    float clickTime = 0;           // game time of the last press that started within reach
    bool ClickUI = false;          // guarded variant: the release was made on the drop button

    static constexpr float kClickWindow = 0.3f;
    ClickVariant variant() const { return variant_; }
    float reach() const { return reach_; }

    // Registers a member of the family with its shared fields and its action.
    template <class C>
    static ClassBuilder<C> RegisterFamily(const std::string& name, bool guarded) {
        ClassBuilder<C> b = Registry::Instance().Add<C>(name);
        b.Field("Player", static_cast<ObjectRef C::*>(&ClickPickup::Player))
            .Field("clickTime", static_cast<float C::*>(&ClickPickup::clickTime));
        if (guarded) b.Field("ClickUI", static_cast<bool C::*>(&ClickPickup::ClickUI));
        b.Action("TakeObject", static_cast<void (C::*)()>(&C::TakeObject));
        return b;
    }

protected:
    ClickPickup(ClickVariant variant, float reach) : variant_(variant), reach_(reach) {}
    virtual bool PressAccepted() { return true; }
    bool WithinReach() const;

private:
    ClickVariant variant_;
    float reach_;
    bool pressAccepted_ = false;  // the press of the current touch started within reach and was accepted
};

// The release is over a UI element whose selected element is the drop button.
bool ReleasedOnDropButton();
// The touch being delivered to the world went down on an on-screen control.
bool PressedOnControl();

}  // namespace hush
