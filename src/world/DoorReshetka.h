#pragma once
// A metal grate: only the crowbar (in hand at the press and at the release) forces it. The first opening
// tilts it about the x axis, drops it 0.62 and switches its box collider off, so it is out of the way for
// good; any later call only flips Open and clanks.
#include "world/DoorTap.h"

namespace hush {

class DoorReshetka : public DoorTap {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void OpenClose();

    bool Open = false;
    float Angle = -80;
    float AngleX = 0;  // closed rotation about the x axis, read at scene start

    static constexpr float kDrop = 0.62f;

    static void Register();
};

}  // namespace hush
