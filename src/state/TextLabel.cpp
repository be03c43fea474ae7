/*
 * Publishes the label's string under the name "text", once, through a function-local static's
 * initializer.
 */
#include "state/TextLabel.h"

#include "platform/core/Registry.h"

namespace hush {

void TextLabel::Register() {
    static const bool done = [] {
        Registry::Instance().Add<TextLabel>("TextLabel").Field("text", &TextLabel::text);
        return true;
    }();
    (void)done;
}

}  // namespace hush
