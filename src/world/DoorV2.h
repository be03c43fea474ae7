#pragma once
// A door turning about the x axis (a hatch). While locked, taps do nothing; a body tagged "Bot" that bumps
// into it toggles it either way, locked or not. Every press leaves "Click" in the log.
#include "world/DoorTap.h"

namespace hush {

class DoorV2 : public DoorTap {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnCollisionEnter(GameObject& other) override;

    void OpenClose();

    bool Lock = false;
    bool Open = false;
    float Angle = 90;
    float AngleX = 0;

    static void Register();
};

}  // namespace hush
