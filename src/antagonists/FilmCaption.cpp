/*
 * Writes a translated caption on the scene's caption line and wipes it once its time has run out.
 * Show finds the line by name, takes the key's row and the current language's column from one
 * constant table, then sets TimeLeft on the component. Update counts TimeLeft down and clears the
 * text. When captions are off or the scene has no line, Show returns without a log entry; a key
 * without text logs a warning.
 */
#include "antagonists/FilmCaption.h"

#include <array>

#include "menus/MenuLabel.h"
#include "platform/app/Preferences.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "menus/WordTable.h"
#include "platform/core/Registry.h"
#include "state/DisplayText.h"

namespace hush {

namespace {

// The texts of a row must stand in the column order WordColumn gives, or a language would show
// another one's words.
constexpr WordRow kRows[] = {
        {"Blow", {"[A heavy blow]", "[重重一击]", "[Тяжёлый удар]", "[Ein schwerer Schlag]", "[Ağır bir darbe]",
                  "[Un golpe seco]", "[重い一撃]"}},
        {"Whistle", {"[A whistle. Dogs bark in the distance]", "[一声口哨。远处传来狗叫]",
                     "[Свист. Вдали лают собаки]", "[Ein Pfiff. In der Ferne bellen Hunde]",
                     "[Bir ıslık. Uzakta köpekler havlıyor]", "[Un silbido. Ladran perros a lo lejos]",
                     "[口笛。遠くで犬が吠える]"}},
        {"DogAttack", {"[A dog snarls and leaps]", "[狗咆哮着扑了上来]", "[Собака рычит и бросается]",
                       "[Ein Hund knurrt und springt]", "[Bir köpek hırlayıp atılıyor]",
                       "[Un perro gruñe y salta]", "[犬がうなって飛びかかる]"}},
        {"Granny", {"GRANNY", "奶奶", "БАБУЛЯ", "OMA", "NİNE", "ABUELA", "おばあちゃん"}},
        {"Grandpa", {"GRANDPA", "爷爷", "ДЕДУЛЯ", "OPA", "DEDE", "ABUELO", "おじいちゃん"}},
        {"Dog", {"DOG", "狗", "ПЁС", "HUND", "KÖPEK", "PERRO", "犬"}},
        {"Back", {"BACK", "返回", "НАЗАД", "ZURÜCK", "GERİ", "VOLVER", "戻る"}},
};

}  // namespace

std::string_view FilmCaption::Translate(std::string_view key, std::string_view language) {
    const WordRow* row = FindWordRow(kRows, key);
    return row ? row->text[WordColumn(language)] : std::string_view{};
}

bool FilmCaption::Enabled() { return PlayerPrefs::GetInt(kPrefKey, 1) != 0; }

void FilmCaption::Show(Engine& engine, std::string_view key) {
    if (!Enabled()) return;
    GameObject* line = engine.Find("Caption");
    FilmCaption* caption = line ? line->GetComponent<FilmCaption>() : nullptr;
    if (!caption) return;
    std::string_view text = Translate(key, MenuLabel::CurrentLanguage());
    if (text.empty()) {
        Log::Warning("no caption '" + std::string(key) + "'");
        return;
    }
    SetDisplayedText(*line, text);
    // A second caption replaces the first and gets the full time: shown 2 seconds after the first,
    // it clears at 5 seconds, not at 3.
    caption->TimeLeft = kShowSeconds;
}

void FilmCaption::Start() { SetDisplayedText(gameObject(), ""); }

void FilmCaption::Update() {
    if (TimeLeft <= 0) return;
    TimeLeft -= Time::deltaTime();
    // Clears only on the frame that crosses zero; from then on the early return leaves the text
    // alone.
    if (TimeLeft <= 0) SetDisplayedText(gameObject(), "");
}

void FilmCaption::Register() {
    static const bool done = [] {
        Registry::Instance().Add<FilmCaption>("FilmCaption").Field("TimeLeft", &FilmCaption::TimeLeft);
        return true;
    }();
    (void)done;
}

}  // namespace hush
