/*
 * Supplies the grandfather's part of the gallery turntable: his animation flags, the silencing of
 * his steps and his registration, which also exposes four class-wide values.
 */
#include "antagonists/ChInfoPa.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"

namespace hush {

const std::array<const char*, 5>& ChInfoPa::Flags() const {
    // These are the same five names as in ChInfoMa; WalkFlag relies on "walk" being among them.
    static constexpr std::array<const char*, 5> flags = {"die", "search", "idle", "attack", "walk"};
    return flags;
}

void ChInfoPa::StartModel() {
    sceneName = engine().activeSceneName();
    if (StepSound) StepSound->volume = 0;  // walking in place makes no steps
}

void ChInfoPa::Register() {
    static const bool done = [] {
        RegisterTurntable<ChInfoPa>("ChInfoPa", "CameraGrandPA")
            .Field("HumanPAPos", &ChInfoPa::HumanPAPos)
            .Field("DefaultPosition", &ChInfoPa::DefaultPosition)
            .Static("PositionGo", &ChInfoPa::PositionGo)
            .Static("PositionOld", &ChInfoPa::PositionOld)
            .Static("CameraPosition", &ChInfoPa::CameraPosition)
            .Static("State2", &ChInfoPa::State2);
        return true;
    }();
    (void)done;
}

}  // namespace hush
