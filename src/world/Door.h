#pragma once
// A room door turning about the vertical axis. Locked, it answers a tap with the wrong item in hand
// (from any distance) with a rattle; the right key presented within reach unlocks it for good (the key
// stays in the hand). Bodies tagged "Bot" bumping into it or entering its volume open it, never close it.
#include <string>

#include "world/DoorTap.h"

namespace hush {

class Door : public DoorTap {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnCollisionEnter(GameObject& other) override;
    void OnTriggerEnter(GameObject& other) override;

    virtual void OpenClose();
    std::string ValidateSceneValues() const override;

    bool Lock = false;
    std::string LockNameKey;  // the item that unlocks it ("KeyRed", "KeyGreen", "KeyDark")
    bool Open = false;
    float Angle = 90;         // degrees the door turns when it opens; the sign gives the direction
    float AngleY = 0;         // closed rotation about the vertical axis, read at scene start
    std::string typeGO;       // "door" picks the door sound, anything else the old hinge

    static void Register();

protected:
    void Turn(bool toOpen);
    void BotContact(GameObject& other);
};

}  // namespace hush
