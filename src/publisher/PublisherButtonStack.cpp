/*
 * Recomputes the position of each active child every frame and keeps no layout state between
 * frames.
 */
#include "publisher/PublisherButtonStack.h"

#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace hush {

void PublisherButtonStack::LateUpdate() {
    float y = 0;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        auto* r = o.GetComponent<ui::RectTransform>();
        if (!r || !o.activeSelf()) continue;
        r->anchorMin = r->anchorMax = r->pivot = {1, 0};
        r->anchoredPosition = {0, y};
        // Heights of 80 and 60 with a spacing of 16 give offsets 0 and 96, and a third child would
        // start at 172.
        y += r->sizeDelta.y + spacing;
    }
}

void PublisherButtonStack::Register() {
    Registry::Instance().Add<PublisherButtonStack>("PublisherButtonStack").Field("spacing", &PublisherButtonStack::spacing);
}

}  // namespace hush
