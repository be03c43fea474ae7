#include "platform/nav/NavArea.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"

namespace hush {

std::string NavArea::ValidateSceneValues() const {
    if (size.x < 0 || size.y < 0 || size.z < 0) return "size must not be negative";
    return {};
}

void NavArea::SetOpen(bool open) {
    if (open_ == open) return;
    open_ = open;
    // While scene values are read (the object is not live yet) there is no mesh of its scene: the build
    // picks the state up. So does the next build for a hidden object, whose area is not in the mesh.
    if (!Engine::HasCurrent() || !gameObject().activeInHierarchy()) return;
    if (NavWorld* world = Engine::Current().GetSystem<NavWorld>()) world->SwitchArea(areaName(), open, false);
}

}  // namespace hush
