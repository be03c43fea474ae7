/*
 * Keeps a reference to the laid boards from the start, hides them, and on use swaps them in for
 * the hole's own look.
 */
#include "world/ActionWood.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "state/VariblesGlobal.h"
#include "world/WorldCalls.h"

namespace hush {

void ActionWood::Start() {
    ToolObstacle::Start();
    set_wood = engine().FindRequired("set_wood", gameObject().name);
    if (set_wood) set_wood->SetActive(false);
}

void ActionWood::OnPointerDown() {
    Log::Info("CLICK");
    ToolObstacle::OnPointerDown();
}

void ActionWood::TakeObject() {
    VariblesGlobal::SelectObject.clear();
    // Only the renderer is switched off here; the hole's object is neither deactivated nor
    // destroyed.
    SetOwnRenderer(gameObject(), false);
    if (set_wood) set_wood->SetActive(true);
}

void ActionWood::Register() {
    static const bool done = [] {
        RegisterFamily<ActionWood>("ActionWood", false).Field("set_wood", &ActionWood::set_wood);
        return true;
    }();
    (void)done;
}

}  // namespace hush
