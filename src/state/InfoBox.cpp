/*
 * Shows a message in steps that must keep their order: refuse while a box shows, store the text in
 * the global record, then instantiate, because the new box reads its message from there.
 */
#include "state/InfoBox.h"

#include <string>

#include "platform/core/Engine.h"
#include "state/VariblesGlobal.h"
#include "state/infoboxText.h"

namespace hush {

GameObject* ShowInfoBox(std::string_view text) {
    Engine& engine = Engine::Current();
    if (infoboxText::Showing() || engine.Find("infobox")) return nullptr;
    GameObject* canvas = engine.FindRequired("Canvas", "infobox");
    if (!canvas) return nullptr;
    VariblesGlobal::infoboxText.assign(text);  // into the capacity it has: a hint builds nothing
    GameObject* box = engine.Instantiate("UI/infobox", &canvas->transform);
    if (box) box->name = "infobox";
    return box;
}

}  // namespace hush
