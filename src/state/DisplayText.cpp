/*
 * Reaches a component's text through its registered field "text", so callers need not know the
 * component's type. Writing and reading both stop at the first match in component order.
 */
#include "state/DisplayText.h"

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

namespace hush {

namespace {
const FieldInfo* TextField(const Behaviour& component) {
    const ClassInfo* cls = component.classInfo();
    const FieldInfo* field = cls ? cls->FindField("text") : nullptr;
    // A static field is refused because it would belong to the class, not this object. The type
    // check is what lets DisplayedText take a std::string from the value.
    return field && field->type == FieldType::String && !field->isStatic ? field : nullptr;
}
}  // namespace

bool SetDisplayedText(GameObject& object, std::string_view text) {
    for (const auto& c : object.components()) {
        // A UI text takes the message into the buffer it has: a hint shown again builds nothing.
        if (auto* ui = dynamic_cast<ui::Text*>(c.get())) {
            ui->text.assign(text);
            return true;
        }
        if (const FieldInfo* field = TextField(*c)) {
            field->set(c.get(), FieldValue(std::string(text)));
            return true;
        }
    }
    return false;
}

std::optional<std::string> DisplayedText(const GameObject& object) {
    for (const auto& c : object.components())
        if (const FieldInfo* field = TextField(*c)) return std::get<std::string>(field->get(c.get()));
    return std::nullopt;
}

}  // namespace hush
