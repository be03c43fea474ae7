/*
 * Ties the language buttons to a pick and a scene change. Register binds the handlers to the
 * strings a scene names them by, and the language handlers end in Pick, which sets
 * VariblesGlobal::SelectLanguage and then leaves through BackButon. The name is set before the
 * load, so "main" starts with it in place.
 */
#include "menus/ChangeLanguage.h"

#include "menus/PrefKeys.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

void ChangeLanguage::Pick(const char* language) {
    VariblesGlobal::SelectLanguage = language;
    BackButon();
}

void ChangeLanguage::aEnglish() {
    // Written before Pick, because the scene load at its end can replace this object.
    PlayerPrefs::SetString(PrefKeys::kLang, "en");
    Pick("English");
}

void ChangeLanguage::aChinese() {
    PlayerPrefs::SetString(PrefKeys::kLang, "zh");
    Pick("Chinese");
}
// These five leave "lang" untouched, so the base language underneath stays what it was.
void ChangeLanguage::aRussian() { Pick("Russian"); }
void ChangeLanguage::aGerman() { Pick("German"); }
void ChangeLanguage::aTurkish() { Pick("Turkish"); }
void ChangeLanguage::aSpanish() { Pick("Spanish"); }
void ChangeLanguage::aJapanese() { Pick("Japanese"); }

void ChangeLanguage::BackButon() { engine().LoadScene("main"); }

void ChangeLanguage::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<ChangeLanguage>("ChangeLanguage")
            .Action("aEnglish", &ChangeLanguage::aEnglish)
            .Action("aChinese", &ChangeLanguage::aChinese)
            .Action("aRussian", &ChangeLanguage::aRussian)
            .Action("aGerman", &ChangeLanguage::aGerman)
            .Action("aTurkish", &ChangeLanguage::aTurkish)
            .Action("aSpanish", &ChangeLanguage::aSpanish)
            .Action("aJapanese", &ChangeLanguage::aJapanese)
            .Action("BackButon", &ChangeLanguage::BackButon);
        return true;
    }();
    (void)done;
}

}  // namespace hush
