#pragma once
// The drink button, made from "UI/IcoBankaEnergy" when the first can is found: it shows the cans carried
// ("TextBankaEnergy"); a click drinks one unless a drink is running, and the button goes when none is left.
#include "platform/core/Behaviour.h"
#include "platform/core/ObjectRef.h"

namespace hush {

class IcoBankaEnergy : public Behaviour {
public:
    void Start() override;

    void StartEnergy();

    ObjectRef TextBankaEnergy;

    static constexpr float kDrinkSeconds = 60.0f;

    static void Register();

private:
    void ShowCount();
};

}  // namespace hush
