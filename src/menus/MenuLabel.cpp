/*
 * Turns a fixed menu word into text in one of seven languages. On Start a label asks
 * CurrentLanguage for the language, Translate looks up the row by word and the column by language,
 * and the result goes to the object's displayed text. The same table supplies the list of words
 * given to registration, so a new row needs no second entry.
 */
#include "menus/MenuLabel.h"

#include <array>

#include "menus/WordTable.h"

#include "menus/PrefKeys.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
// Each row is the word followed by its texts in one fixed order: English, Chinese, Russian,
// German, Turkish, Spanish, Japanese. Translate picks a text by column number, so one out of order
// would show under another language.
constexpr WordRow kRows[] = {
    {"Chapter", {"CHAPTER", "章节", "ГЛАВА", "KAPITEL", "BÖLÜM", "CAPÍTULO", "チャプター"}},
    {"House", {"THE HOUSE", "房子", "ДОМ", "DAS HAUS", "EV", "LA CASA", "家"}},
    {"Village", {"THE VILLAGE", "村庄", "ДЕРЕВНЯ", "DAS DORF", "KÖY", "EL PUEBLO", "村"}},
    {"ComingSoon", {"COMING SOON", "即将推出", "СКОРО", "DEMNÄCHST", "YAKINDA", "PRÓXIMAMENTE", "近日公開"}},
    {"Achievements", {"ACHIEVEMENTS", "成就", "ДОСТИЖЕНИЯ", "ERFOLGE", "BAŞARILAR", "LOGROS", "実績"}},
    {"Language", {"LANGUAGE", "语言", "ЯЗЫК", "SPRACHE", "DİL", "IDIOMA", "言語"}},
    {"Sound", {"SOUND", "声音", "ЗВУК", "TON", "SES", "SONIDO", "サウンド"}},
    {"Loading", {"LOADING", "加载中", "ЗАГРУЗКА", "LADEN", "YÜKLENİYOR", "CARGANDO", "ロード中"}},
    {"Privacy", {"PRIVACY", "隐私", "ПРИВАТНОСТЬ", "DATENSCHUTZ", "GİZLİLİK", "PRIVACIDAD", "プライバシー"}},
    {"Exit", {"EXIT", "退出", "ВЫХОД", "BEENDEN", "ÇIKIŞ", "SALIR", "終了"}},
    {"Gallery", {"CHARACTERS", "角色", "ПЕРСОНАЖИ", "FIGUREN", "KARAKTERLER", "PERSONAJES", "キャラクター"}},
};
}  // namespace

const std::vector<std::string>& MenuLabel::MenuWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (const WordRow& r : kRows) w.emplace_back(r.word);
        return w;
    }();
    return words;
}

std::string_view MenuLabel::Translate(std::string_view word, std::string_view language) {
    const WordRow* row = FindWordRow(kRows, word);
    return row ? row->text[WordColumn(language)] : std::string_view{};
}

std::string MenuLabel::CurrentLanguage() {
    const std::string& picked = VariblesGlobal::SelectLanguage;
    const std::string language = picked.empty() ? Application::systemLanguage() : picked;
    // English and Chinese are not in this list, so picking either falls through to "lang". A pick
    // of German wins even over "zh", while a system language of French gives Chinese with "zh" and
    // English otherwise.
    for (std::string_view own : {"Russian", "German", "Turkish", "Spanish", "Japanese"})
        if (language == own) return language;
    return PlayerPrefs::GetString(PrefKeys::kLang) == "zh" ? "Chinese" : "English";
}

void MenuLabel::Start() {
    if (!SetDisplayedText(gameObject(), Translate(Word, CurrentLanguage())))
        Log::Error(Str("MenuLabel on \"", gameObject().name, "\": the object shows no text"));
}

void MenuLabel::Register() {
    static const bool done = [] {
        Registry::Instance().Add<MenuLabel>("MenuLabel").Field("Word", &MenuLabel::Word).OneOf(MenuWords());
        return true;
    }();
    (void)done;
}

}  // namespace hush
