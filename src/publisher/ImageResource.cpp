/*
 * Swaps prefab copies under a holder object. The image shown is found by looking for the first
 * child with a prefab path, so no separate record is kept and children without such a path are
 * left alone.
 */
#include "publisher/ImageResource.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush {

GameObject* ShownImageResource(const GameObject& holder) {
    for (Transform* child : holder.transform.children()) {
        GameObject& o = child->gameObject();
        // A replaced image can stay among the children until the frame ends; the isDestroyed test
        // keeps it from being taken for the current one.
        if (!o.prefabPath().empty() && !o.isDestroyed()) return &o;
    }
    return nullptr;
}

GameObject* ShowImageResource(GameObject& holder, const std::string& path, const std::string& from) {
    Engine& engine = holder.engine();
    if (GameObject* old = ShownImageResource(holder)) {
        if (old->prefabPath() == path) return old;
        old->SetActive(false);  // gone from this frame's picture, removed at its end
        engine.Destroy(old);
    }
    // The old image has been put away by now, so a missing path leaves the holder without one.
    if (!engine.assets().Exists("prefabs", path)) {
        Log::Error(Str("'", from, "': no image resource \"", path, "\""));
        return nullptr;
    }
    GameObject* image = engine.Instantiate(path, &holder.transform);
    if (image) image->name = path;
    return image;
}

}  // namespace hush
