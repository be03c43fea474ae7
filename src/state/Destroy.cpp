/*
 * Counts DestroyTimer down by each frame's time and destroys the object at zero or below, so the
 * default of 0 removes it on the first Update.
 */
#include "state/Destroy.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace hush {

void Destroy::Update() {
    DestroyTimer -= Time::deltaTime();
    if (DestroyTimer <= 0) engine().Destroy(&gameObject());
}

void Destroy::Register() {
    static const bool done = [] {
        Registry::Instance().Add<Destroy>("Destroy").Field("DestroyTimer", &Destroy::DestroyTimer);
        return true;
    }();
    (void)done;
}

}  // namespace hush
