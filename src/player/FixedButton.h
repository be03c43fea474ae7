#pragma once
// An on-screen button that reports whether it is held: Pressed from the pointer's press on it to that
// pointer's release. Nothing in the game reads it yet (the jump button "JoyButton" carries one).
#include "platform/ui/PointerHandler.h"

namespace hush {

class FixedButton : public ui::PointerHandler {
public:
    void OnUiPointerDown(const ui::PointerEvent& e) override;
    void OnUiPointerUp(const ui::PointerEvent& e) override;

    bool Pressed = false;

    static void Register();
};

}  // namespace hush
