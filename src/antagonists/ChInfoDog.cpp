/*
 * Supplies the dog's part of the gallery turntable: its animation flags and its registration, with
 * DogPos added to what RegisterTurntable sets up.
 */
#include "antagonists/ChInfoDog.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"

namespace hush {

const std::array<const char*, 5>& ChInfoDog::Flags() const {
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<const char*, 5> flags = {"isIdle", "isWalking", "isWalking2", "isAttacking", "isEat"};
    return flags;
}

void ChInfoDog::StartModel() { Log::Info("111"); }

void ChInfoDog::Register() {
    static const bool done = [] {
        RegisterTurntable<ChInfoDog>("ChInfoDog", "CameraGrandMA").Field("DogPos", &ChInfoDog::DogPos);
        return true;
    }();
    (void)done;
}

}  // namespace hush
