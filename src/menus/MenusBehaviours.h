#pragma once

namespace hush {

// Registers the text table, the language panel and the save object. Idempotent.
void RegisterMenusBehaviours();

}  // namespace hush
