/*
 * Puts a translated caption word into its object's text once, at Start, so a later language change
 * does not reach a label already started.
 */
#include "antagonists/CaptionLabel.h"

#include "antagonists/FilmCaption.h"
#include "menus/MenuLabel.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

void CaptionLabel::Start() {
    SetDisplayedText(gameObject(), FilmCaption::Translate(Word, MenuLabel::CurrentLanguage()));
}

std::string CaptionLabel::ValidateSceneValues() const {
    // English serves as the probe: an empty translation marks Word as unknown, and the message
    // names it.
    if (FilmCaption::Translate(Word, "English").empty()) return "Word '" + Word + "' is not a caption word";
    return {};
}

void CaptionLabel::Register() {
    static const bool done = [] {
        Registry::Instance().Add<CaptionLabel>("CaptionLabel").Field("Word", &CaptionLabel::Word);
        return true;
    }();
    (void)done;
}

}  // namespace hush
