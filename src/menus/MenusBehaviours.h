#pragma once

namespace hush {

// Registers the text table, the language panel, the save object and the menu screens. Idempotent.
void RegisterMenusBehaviours();

}  // namespace hush
