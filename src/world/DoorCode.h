#pragma once
// The door behind the keypad. Taps within reach toggle it, but only once the keypad has been solved
// (CODEnumberGenerateOpen "OPEN"); before that it neither moves nor makes a sound. Hunters do not open it.
#include <string>

#include "world/DoorTap.h"

namespace hush {

class DoorCode : public DoorTap {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void OpenClose();

    bool Lock = false;        // kept with the door layout; the keypad is the lock
    std::string LockNameKey;  // likewise unused
    bool Open = false;
    float Angle = 90;
    float AngleY = 0;

    static void Register();
};

}  // namespace hush
