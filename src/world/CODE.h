#pragma once
// One key of the keypad beside the code door. A press within 3 units pushes the key in; a release within
// 0.3 s, still within reach, lets it spring back and types its digit. The keypad keeps the last four
// digits typed (CODEnumber) and compares them with the drawn code after every key: a match lights the
// green lamp and opens the lock (CODEnumberGenerateOpen "OPEN"). The key that completed the code only
// beeps from then on. A late release springs the key back without typing.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class CODE : public Behaviour {
public:
    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    void TakeObject();

    std::string NameB;          // the digit this key types
    float PositionX = 0;        // the key's resting world x, read at scene start
    bool ActivateCode = false;  // this key completed the code
    ObjectRef Player;
    ObjectRef CodeColorRed;
    ObjectRef CodeColorGreen;
    float clickTime = 0;

    static constexpr float kReach = 3.0f;
    static constexpr float kPush = 0.015f;

    static void Register();

    std::string ValidateSceneValues() const override;

private:
    void SetX(float x);
    bool WithinReach() const;
    bool pressed_ = false;  // the press of this touch pushed the key
};

}  // namespace hush
