/*
 * Supplies the grandmother's part of the gallery turntable: her five animation flags, the
 * silencing of her steps and her registration.
 */
#include "antagonists/ChInfoMa.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"

namespace hush {

const std::array<const char*, 5>& ChInfoMa::Flags() const {
    // WalkFlag in the header returns "walk", so that name must stay in this list.
    static constexpr std::array<const char*, 5> flags = {"die", "search", "idle", "attack", "walk"};
    return flags;
}

void ChInfoMa::StartModel() {
    sceneName = engine().activeSceneName();
    // StepSound may be unset, in which case there is nothing to silence.
    if (StepSound) StepSound->volume = 0;  // walking in place makes no steps
}

void ChInfoMa::Register() {
    static const bool done = [] {
        RegisterTurntable<ChInfoMa>("ChInfoMa", "CameraGrandMA")
            .Field("HumanMaPos", &ChInfoMa::HumanMaPos);
        return true;
    }();
    (void)done;
}

}  // namespace hush
