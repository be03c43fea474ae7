#pragma once

namespace hush {

// Registers the global record and the components of the level start and the info box. Idempotent.
void RegisterStateBehaviours();

}  // namespace hush
