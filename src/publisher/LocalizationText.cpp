/*
 * Writes the manager's text for a key into the text component of the same object and keeps it
 * there. Update compares the language and the component's text with what Apply last wrote, so a
 * text changed by other code is put back too.
 */
#include "publisher/LocalizationText.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"
#include "publisher/LocalizationManager.h"

namespace hush {

void LocalizationText::Start() {
    text_ = gameObject().GetComponent<ui::Text>();
    if (!text_) {
        Log::Error(Str("'", gameObject().name, "': LocalizationText needs a text on its object"));
        return;
    }
    // The error does not stop the start: Apply then gets an empty text and blanks what the scene
    // had put there.
    if (!LocalizationManager::GetInstance().HasKey(key))
        Log::Error(Str("'", gameObject().name, "': key \"", key, "\" is not in My/lang"));
    Apply();
}

void LocalizationText::Update() {
    if (!text_) return;
    const LocalizationManager& m = LocalizationManager::GetInstance();
    if (m.language() != language_ || text_->text != shown_) Apply();
}

void LocalizationText::Apply() {
    const LocalizationManager& m = LocalizationManager::GetInstance();
    language_ = m.language();
    shown_ = m.GetValue(key);
    // One line feed replaces two characters, so the search resumes one position on. In "a@@b" the
    // match is at 1 and the next search starts at 2, on "b".
    for (size_t at = shown_.find("@@"); at != std::string::npos; at = shown_.find("@@", at + 1)) shown_.replace(at, 2, "\n");
    text_->text = shown_;
}

void LocalizationText::Register() {
    Registry::Instance().Add<LocalizationText>("LocalizationText").Field("key", &LocalizationText::key);
}

}  // namespace hush
