/*
 * Keeps the press-and-release bookkeeping for the doors: CountPress stores the time, RefusePress
 * cancels, ReleaseCounts judges.
 */
#include "world/DoorTap.h"

#include "platform/core/Engine.h"

namespace hush {

namespace {
constexpr float kTolerance = 1e-4f;
constexpr float kWindow = 0.3f;
}  // namespace

void DoorTap::Start() { Player = engine().FindRequired("FPSController", gameObject().name); }

bool DoorTap::WithinReach() const {
    return Player && Vector3::Distance(Player->transform.position(), transform().position()) <= kReach + kTolerance;
}

void DoorTap::CountPress() {
    clickTime = Time::time();
    pressCounted_ = true;
}

bool DoorTap::ReleaseCounts() {
    bool counted = pressCounted_;
    // Cleared before the tests, so a late or distant release uses up its press too.
    pressCounted_ = false;
    return counted && Time::time() - clickTime <= kWindow + kTolerance && WithinReach();
}

}  // namespace hush
