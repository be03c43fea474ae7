#pragma once

namespace hush {

// Registers the host bridge and the host's message receiver. Idempotent.
void RegisterPublisherBehaviours();

}  // namespace hush
