#include "world/Pictures.h"

#include <array>

#include "menus/VariblesGlobalText.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

namespace {
constexpr std::array<const char*, 7> kKeys = {"NO_translate1", "NO_translate2", "Text19", "Text36",
                                              "Text47",        "Text48",        "Text52"};
}  // namespace

void Pictures::Start() {
    if (Number < 1 || Number > static_cast<int>(kKeys.size())) return;
    // A table not yet filled (no language chosen) leaves the scene's own wording in place.
    const std::string* text = VariblesGlobalText::Entry(kKeys[static_cast<size_t>(Number - 1)]);
    if (text && !text->empty()) SetDisplayedText(gameObject(), *text);
}

void Pictures::Register() {
    static const bool done = (Registry::Instance().Add<Pictures>("Pictures").Field("Number", &Pictures::Number), true);
    (void)done;
}

}  // namespace hush
