/*
 * Fills a table of static strings in two layers, the later one overwriting the earlier key by key.
 * Awake passes the preference and the language names to Rebuild, which chooses the sets, and
 * Assign writes each set's texts through Entry. kEntries and kTextKeys are parallel arrays: one
 * index must mean the same text in both, so a new key goes into both at the same position.
 */
#include "menus/VariblesGlobalText.h"

#include <array>

#include "menus/LangOnFirstUse.h"
#include "menus/TextSets.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
using T = VariblesGlobalText;

// In kTextKeys order.
const std::array<std::string*, 63> kEntries = {
    &T::Text1,  &T::Text2,  &T::Text3,  &T::Text4,  &T::Text5,  &T::Text6,  &T::Text7,  &T::Text8,
    &T::Text9,  &T::Text10, &T::Text11, &T::Text12, &T::Text13, &T::Text14, &T::Text15, &T::Text16,
    &T::Text17, &T::Text18, &T::Text19, &T::Text20, &T::Text21, &T::Text22, &T::Text23, &T::Text24,
    &T::Text25, &T::Text26, &T::Text27, &T::Text28, &T::Text29, &T::Text30, &T::Text31, &T::Text32,
    &T::Text33, &T::Text34, &T::Text35, &T::Text36, &T::Text37, &T::Text38, &T::Text39, &T::Text40,
    &T::Text41, &T::Text42, &T::Text43, &T::Text44, &T::Text45, &T::Text46, &T::Text47, &T::Text48,
    &T::Text49, &T::Text50, &T::Text51, &T::Text52, &T::Text53, &T::Text54, &T::Text55, &T::Text56,
    &T::Text57, &T::Text58, &T::Text59, &T::Text60, &T::Text61, &T::NO_translate1, &T::NO_translate2,
};

// Nothing is cleared first, so a key the set lacks keeps its earlier text, even one from a
// previous rebuild. An unknown set name changes nothing.
void Assign(std::string_view setName) {
    const LanguageSet* set = FindLanguageSet(setName);
    if (!set) return;
    for (const TextEntry& e : set->entries)
        if (std::string* entry = T::Entry(e.key)) *entry = std::string(e.text);
}
}  // namespace

// The pointer leads to a static string, so it stays valid after later rebuilds, which change the
// contents in place.
std::string* VariblesGlobalText::Entry(std::string_view key) {
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (kTextKeys[i] == key) return kEntries[i];
    return nullptr;
}

std::string VariblesGlobalText::Rebuild(std::string_view langPreference, std::string_view selectedLanguage,
                                        std::string_view systemLanguage) {
    if (langPreference == "zh") Assign("Chinese");
    else if (langPreference == "en") Assign("English");

    // With "zh", an empty selection and the system language "German", the Chinese set is laid down
    // first, German goes over it, and "German" is returned.
    std::string language(selectedLanguage.empty() ? systemLanguage : selectedLanguage);
    for (std::string_view name : {"Russian", "German", "Turkish", "Spanish", "Japanese"})
        if (language == name) {
            Assign(name);
            break;
        }
    return language;
}

void VariblesGlobalText::Awake() {
    SelectLanguage = Rebuild(SetLangOnFirstUse(), VariblesGlobal::SelectLanguage,
                             Application::systemLanguage());
}

void VariblesGlobalText::Register() {
    static const bool done = [] {
        ClassBuilder<T> b = Registry::Instance().Add<T>("VariblesGlobalText");
        b.Field("SelectLanguage", &T::SelectLanguage);
        for (size_t i = 0; i < kEntries.size(); ++i) b.Static(std::string(kTextKeys[i]), kEntries[i]);
        return true;
    }();
    (void)done;
}

}  // namespace hush
