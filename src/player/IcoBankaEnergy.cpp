/*
 * Shows how many drinks are left and spends one per use; the count and the running time live in
 * VariblesGlobal.
 */
#include "player/IcoBankaEnergy.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

void IcoBankaEnergy::Start() {
    TextBankaEnergy = engine().FindRequired("TextBankaEnergy", gameObject().name);
    ShowCount();
}

void IcoBankaEnergy::ShowCount() {
    if (TextBankaEnergy) SetDisplayedText(*TextBankaEnergy, std::to_string(VariblesGlobal::BankaEnergy));
}

void IcoBankaEnergy::StartEnergy() {
    // While a drink still runs, another click costs nothing and does not extend it.
    if (VariblesGlobal::BankaEnergyTime > 0) return;
    VariblesGlobal::BankaEnergy -= 1;
    VariblesGlobal::BankaEnergyTime = kDrinkSeconds;
    ShowCount();
    engine().Instantiate("Sound/SoundDrink");
    // From 2 the count falls to 1 and the button stays; from 1 it falls to 0 and the button goes.
    if (VariblesGlobal::BankaEnergy <= 0) engine().Destroy(&gameObject());
}

void IcoBankaEnergy::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<IcoBankaEnergy>("IcoBankaEnergy")
            .Field("TextBankaEnergy", &IcoBankaEnergy::TextBankaEnergy)
            .Action("StartEnergy", &IcoBankaEnergy::StartEnergy);
        return true;
    }();
    (void)done;
}

}  // namespace hush
