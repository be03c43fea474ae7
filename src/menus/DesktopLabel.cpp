/*
 * Looks up Word in the current menu language when its object is enabled and writes the result to
 * that object's text; if there is no text to write to, it logs an error and carries on.
 */
#include "menus/DesktopLabel.h"

#include "menus/DesktopWords.h"
#include "menus/MenuLabel.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

void DesktopLabel::OnEnable() { Show(); }

void DesktopLabel::Show() {
    if (!SetDisplayedText(gameObject(), DesktopWord(Word, MenuLabel::CurrentLanguage())))
        Log::Error(Str("DesktopLabel on \"", gameObject().name, "\": the object shows no text"));
}

void DesktopLabel::Register() {
    static const bool done = [] {
        // Taken from the table's own keys, so a row added there is offered here too.
        std::vector<std::string> words;
        for (std::string_view w : DesktopWordKeys()) words.emplace_back(w);
        Registry::Instance().Add<DesktopLabel>("DesktopLabel").Field("Word", &DesktopLabel::Word).OneOf(words);
        return true;
    }();
    (void)done;
}

}  // namespace hush
