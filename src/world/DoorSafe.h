#pragma once
// The safe's door: within reach, only a press with the screwdriver in hand counts (without it the info
// box says so). Opening turns it and shifts it 1.34 along the world x axis; closing undoes both.
#include "world/DoorTap.h"

namespace hush {

class DoorSafe : public DoorTap {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void OpenClose();

    bool Lock = false;  // kept with the layout; the screwdriver is what it asks for
    bool Open = false;
    float Angle = 90;
    float AngleY = 0;

    static constexpr float kSlide = 1.34f;

    static void Register();
};

}  // namespace hush
