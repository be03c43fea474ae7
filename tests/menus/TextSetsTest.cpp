/*
 * Pins the built-in language tables: which keys each language assigns and in what order, how a set
 * is found by name, and the wording that has to stay as it is. The first tests settle the
 * structure, which the later ones lean on when they read a text without checking that it exists.
 * Expected wording is held in a table here and compared byte for byte, and the remaining
 * translations are checked by rules, such as differing from English or containing a given word.
 * The tests only read the sets, so their order doesn't matter.
 */
#include "menus/TextSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hush {
namespace {

// Searches one set alone, with no fallback to another language. An unknown set and an unassigned
// key both give nullopt, while a text that is assigned but blank gives an empty view; Chinese
// Text56 is such a case. Callers that dereference the result directly must therefore ask for a key
// the set is known to assign.
std::optional<std::string_view> TextOf(std::string_view setName, std::string_view key) {
    const LanguageSet* set = FindLanguageSet(setName);
    if (set == nullptr) return std::nullopt;
    for (const TextEntry& e : set->entries) {
        if (e.key == key) return e.text;
    }
    return std::nullopt;
}

// Keys a set leaves to the "lang" fallback; everything else must be there, in table order.
struct Coverage {
    // The name has to match the set at the same index in LanguageSets, so the rows of the table
    // below follow that order.
    std::string_view set;
    std::vector<std::string_view> unassigned;
};

// Compares whole key lists, which catches a missing key, an extra one, a repeated one and a wrong
// order in one check. A new language needs a row here, and a newly translated key has to leave its
// row's list of gaps.
TEST(TextSets, EachSetAssignsExactlyItsKeysInTableOrder) {
    const std::vector<std::string_view> achievements = {"Text57", "Text58", "Text59", "Text60", "Text61"};
    // Takes the first list by value and appends to that copy, so the shared achievements list
    // stays as it is for the other rows.
    auto plus = [](std::vector<std::string_view> a, std::vector<std::string_view> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An empty list means the set assigns every key. The gaps add up along the table: German and
    // Turkish lack the 5 achievement texts, Spanish lacks 7 with the two NO_translate keys, and
    // Japanese lacks 15, the same 7 plus Text29 to Text35 and Text43.
    const std::vector<Coverage> table = {
        {"English", {}},
        {"Chinese", {}},
        {"Russian", {}},
        {"German", achievements},
        {"Turkish", achievements},
        {"Spanish", plus(achievements, {"NO_translate1", "NO_translate2"})},
        {"Japanese", plus(achievements, {"Text29", "Text30", "Text31", "Text32", "Text33", "Text34",
                                         "Text35", "Text43", "NO_translate1", "NO_translate2"})},
    };

    const auto sets = LanguageSets();
    // Has to stop the test on a mismatch, because the loop uses one index for both lists and would
    // read past the end of a shorter one.
    ASSERT_EQ(sets.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Coverage& c = table[i];
        SCOPED_TRACE(std::string(c.set));
        EXPECT_EQ(sets[i].name, c.set);
        // Compares addresses, not contents: a lookup must return the very element of the list, so
        // a pointer from FindLanguageSet and one from LanguageSets can be used interchangeably.
        EXPECT_EQ(FindLanguageSet(c.set), &sets[i]);

        // Starts from all keys in table order and drops the gaps, so the expected order comes from
        // kTextKeys and not from the order in which the gaps are written above.
        std::vector<std::string_view> expected;
        for (std::string_view key : kTextKeys) {
            if (std::find(c.unassigned.begin(), c.unassigned.end(), key) == c.unassigned.end())
                expected.push_back(key);
        }
        std::vector<std::string_view> actual;
        // Keys are collected with their repeats, so a key assigned twice makes the list longer
        // than expected and fails the comparison below.
        for (const TextEntry& e : sets[i].entries) {
            actual.push_back(e.key);
            // The Chinese build ships without an Easy description; nothing else may be blank.
            if (!(c.set == "Chinese" && e.key == "Text56")) {
                EXPECT_FALSE(e.text.empty()) << e.key;
            }
        }
        EXPECT_EQ(actual, expected);
    }
}

// A lookup neither trims nor folds case nor accepts language codes: "zh" and "en" are values of
// the "lang" preference, not names of sets. A language without a set, such as French, gives
// nullptr and not some default set.
TEST(TextSets, LookupIsExactAndCaseSensitive) {
    for (std::string_view name : {"", "english", "ENGLISH", "Chinese ", "French", "zh", "en"}) {
        EXPECT_EQ(FindLanguageSet(name), nullptr) << name;
    }
}

// One text that may not change. A row names its own set, so the same key can be fixed in some
// languages and left free in others; Text29, for example, has no Japanese row because that set
// leaves it out.
struct Fixed {
    std::string_view set;
    std::string_view key;
    std::string_view text;
};

// Wording that must survive byte for byte: all of English (typos and stray spaces are part
// of the shipped layout) and the rows other builds already ship.
const Fixed kFixed[] = {
    {"English", "Text1", "No more bullets."},
    {"English", "Text2", "You picked up the stun gun ammunition."},
    {"English", "Text3", "You picked up the stun gun. It can knock a man out for a short time."},
    {"English", "Text4", "You can not hide when you are within the olds' eyesight."},
    {"English", "Text5", "Find the car wheels."},
    {"English", "Text6", "You need petrol."},
    {"English", "Text7", "You need to find the car keys."},
    {"English", "Text8", "You need a saw to cut the board."},
    {"English", "Text9", "You found the first part of the stun gun."},
    {"English", "Text10", "You found the second part of the stun gun. Assemble it it on the workbench."},
    {"English", "Text11", "Find two parts of the gun and assemble them on the workbench."},
    {"English", "Text12", "You need something sharp to break the safe. \nA screwdriver will do."},
    {"English", "Text13", "Click on the cabinet door to hide in."},
    {"English", "Text14", "It seems that this car can be repaired. Click on it."},
    {"English", "Text15", "This wall can be broken. Find a suitable tool."},
    {"English", "Text16", "It is necessary to repair the car."},
    {"English", "Text17", "You need a turnscrew."},
    {"English", "Text18", "You need a tool to break it."},
    {"English", "Text19", "Workbench"},
    {"English", "Text20", "You need a crowbar."},
    {"English", "Text21", "I can break the safe with a help of it."},
    {"English", "Text22", "You need a board to repair the floor."},
    {"English", "Text23", "Video is not ready."},
    {"English", "Text24", "Sensibility"},
    {"English", "Text25", "START"},
    {"English", "Text26", "SETTINGS"},
    {"English", "Text27", "EXIT"},
    {"English", "Text28", "It is a safe zone. Grandpa and granny can not get here."},
    {"English", "Text29", "WIN!"},
    {"English", "Text30", "RATE IT!"},
    {"English", "Text31", "MAIN MENU"},
    {"English", "Text32", "Close"},
    {"English", "Text33", "You are in a safe area. \nPlease give 1 minute. \nDo you like to play?"},
    {"English", "Text34", "Yes, I liked it."},
    {"English", "Text35", "Did not like."},
    {"English", "Text36", "Went\n fishing"},
    {"English", "Text37", "Ghost"},
    {"English", "Text38", "Classic"},
    {"English", "Text39", "Heavy"},
    {"English", "Text40", "You are a ghost. No one can see you now."},
    {"English", "Text41", "Classic game mode."},
    {"English", "Text42", "You have only one attempt. \n Granny and grandpa are faster."},
    {"English", "Text43", "Game mode."},
    {"English", "Text44", "You need a hammer and nails ,\n to retair the ladder."},
    {"English", "Text45", "You picked up nails."},
    {"English", "Text46", "Need a paddle.\n I can't sail away without it."},
    {"English", "Text47", "Village\n PANSELHILL"},
    {"English", "Text48", "We are not waiting for you!"},
    {"English", "Text49", "Need a knife to cut."},
    {"English", "Text50", "Try to deenergize the door.\n You need to follow the wires."},
    {"English", "Text51", "I have some time\n while the dog is eating meat."},
    {"English", "Text52", "MY MOM\n AND DAD"},
    {"English", "Text53", "I managed to escape from crazy olds.\n But where shall I go, and where am I?"},
    {"English", "Text54", "A small town is up ahead. I hope, there are police to help me."},
    {"English", "Text55", "Easy"},
    {"English", "Text56", "Easy mode. Grandma and grandpa are very slow."},
    {"English", "Text57", "You found an energy drink. Drink increases the speed."},
    {"English", "Text58", "Escape by car."},
    {"English", "Text59", "Escape by boat."},
    {"English", "Text60", "Escape over the bridge."},
    {"English", "Text61", "Turn on the radio."},
    {"English", "NO_translate1", "The world is a dangerous place to live, \nnot because of the people who are evil,\n but because of the people who don't \ndo anything about it."},
    {"English", "NO_translate2", "Remember that all through history, \nthere have been tyrants and \nmurderers, and for a time, they \nseem invincible.But in the end, \nthey always fall.Always."},

    {"Chinese", "Text24", "灵敏度"},
    {"Russian", "Text24", "Чувствительность"},
    {"German", "Text24", "Empfindlichkeit"},
    {"Turkish", "Text24", "duyarlılık"},
    {"Spanish", "Text24", "Sensibilidad"},
    {"Japanese", "Text24", "感度"},
    {"Chinese", "Text25", "开始"},
    {"Russian", "Text25", "СТАРТ"},
    {"German", "Text25", "START"},
    {"Turkish", "Text25", "BAŞLANGIÇ"},
    {"Spanish", "Text25", "ARRANQUE"},
    {"Japanese", "Text25", "スタート"},
    {"Chinese", "Text26", "设置"},
    {"Russian", "Text26", "НАСТРОЙКИ"},
    {"German", "Text26", "EISTELLUNGEN"},
    {"Turkish", "Text26", "AYARLAR"},
    {"Spanish", "Text26", "CONFIGURACÍON"},
    {"Japanese", "Text26", "設定"},
    {"Chinese", "Text27", "退出"},
    {"Russian", "Text27", "ВЫХОД"},
    {"German", "Text27", "AUSGANG"},
    {"Turkish", "Text27", "CUSTOM"},
    {"Spanish", "Text27", "SALIDA"},
    {"Japanese", "Text27", "終了"},
    {"Chinese", "Text29", "获胜!"},
    {"Russian", "Text29", "ПОБЕДА!"},
    {"German", "Text29", "GEWONNEN!"},
    {"Turkish", "Text29", "KAZANDIN!"},
    {"Spanish", "Text29", "¡VICTORIA!"},
    {"Chinese", "Text30", "RATE IT!"},
    {"Russian", "Text30", "ОЦЕНИТЬ!"},
    {"German", "Text30", "BEWERTUNG!"},
    {"Turkish", "Text30", "DEĞERLENDİRME!"},
    {"Spanish", "Text30", "EVALUAR!"},
    {"Chinese", "Text31", "主界面"},
    {"Russian", "Text31", "НА ГЛАВНУЮ"},
    {"German", "Text31", "HAUPTSEITE"},
    {"Turkish", "Text31", "ANA"},
    {"Spanish", "Text31", "A la página PRINCIPAL."},
    {"Chinese", "Text32", "关闭"},
    {"Russian", "Text32", "Закрыть"},
    {"German", "Text32", "SCHLIESSEN"},
    {"Turkish", "Text32", "KAPAT"},
    {"Spanish", "Text32", "Cerrar"},
    {"Chinese", "Text37", "幽灵"},
    {"Russian", "Text37", "Призрак"},
    {"German", "Text37", "Geist"},
    {"Turkish", "Text37", "Ruh"},
    {"Spanish", "Text37", "Un fantasma"},
    {"Japanese", "Text37", "幽霊"},
    {"Chinese", "Text38", "中等"},
    {"Russian", "Text38", "Классика"},
    {"German", "Text38", "Klassisch"},
    {"Turkish", "Text38", "Klasik"},
    {"Spanish", "Text38", "Clásico"},
    {"Japanese", "Text38", "クラシック"},
    {"Chinese", "Text39", "困难"},
    {"Russian", "Text39", "Тяжелый"},
    {"German", "Text39", "Schwer"},
    {"Turkish", "Text39", "Zor"},
    {"Spanish", "Text39", "Dificíl"},
    {"Japanese", "Text39", "ハード"},
    {"Chinese", "Text43", "选择模式."},
    {"Russian", "Text43", "Режим игры."},
    {"German", "Text43", "Spielmodus."},
    {"Turkish", "Text43", "Oyun modu."},
    {"Spanish", "Text43", "Dificultad del juego."},
    {"Chinese", "Text55", "简单"},
    {"Russian", "Text55", "Легко"},
    {"German", "Text55", "Leicht"},
    {"Turkish", "Text55", "Kolay"},
    {"Spanish", "Text55", "Fácil"},
    {"Japanese", "Text55", "イージー"},

    {"Chinese", "Text23", "Video is not ready."},
    {"Chinese", "Text34", "Yes, I liked it."},
    {"Chinese", "Text35", "Did not like."},
    {"Chinese", "Text41", "找到10个道具方可解锁."},
    {"Chinese", "Text42", "找到30个道具方可解锁"},
    {"Chinese", "Text56", ""},
    {"Chinese", "Text47", "村庄\n 三色堇山"},
    {"Japanese", "Text47", "村\nパンセルヒル"},
};

TEST(TextSets, FixedWordingIsExact) {
    for (const Fixed& f : kFixed) {
        const auto text = TextOf(f.set, f.key);
        // Stops at a key that is not assigned, since the next line dereferences the result. The
        // set and key in the message tell which row it was, as no trace is set in this loop.
        ASSERT_TRUE(text.has_value()) << f.set << " " << f.key;
        // The comparison is on bytes, with no trimming and no Unicode normalisation. An accented
        // letter written as a letter plus a combining mark would fail here even though it looks
        // the same on screen.
        EXPECT_EQ(*text, f.text) << f.set << " " << f.key;
    }
}

// Guards against half-done localisation: a leftover English line, a "\n" typed as two
// characters, a sign that lost its line break, or the village renamed.
TEST(TextSets, TranslationsReadAsTheirOwnLanguage) {
    // Rows that are meant to equal the English text. Any other translated row that equals it
    // counts as left over, so a word that is rightly the same in both languages has to be listed
    // here.
    const std::set<std::pair<std::string_view, std::string_view>> sharedWithEnglish = {
        {"Chinese", "Text23"}, {"Chinese", "Text30"}, {"Chinese", "Text34"},
        {"Chinese", "Text35"}, {"German", "Text25"},
    };
    // Short signs set on two lines. In English they read "Went\n fishing", "Village\n PANSELHILL"
    // and "MY MOM\n AND DAD", each with one break.
    const std::set<std::string_view> signs = {"Text36", "Text47", "Text52"};

    for (const LanguageSet& set : LanguageSets()) {
        for (const TextEntry& e : set.entries) {
            SCOPED_TRACE(std::string(set.name) + " " + std::string(e.key));
            EXPECT_EQ(e.text.find("\\n"), std::string_view::npos);
            if (signs.count(e.key)) {
                // Exactly one break is required: none would put the sign on one line, and two
                // would add a third. This stands before the English skip below, so the English
                // signs are held to it as well.
                EXPECT_EQ(std::count(e.text.begin(), e.text.end(), '\n'), 1);
            }
            if (set.name == "English" || sharedWithEnglish.count({set.name, e.key})) continue;
            // Dereferencing is fine because English assigns every key, as the first test checks.
            EXPECT_NE(e.text, *TextOf("English", e.key));
        }
    }

    // These four keep the village name in Latin capitals, Russian included. Chinese and Japanese
    // write it in their own script, and their full text is fixed in the table above.
    for (std::string_view name : {"Russian", "German", "Turkish", "Spanish"}) {
        EXPECT_NE(TextOf(name, "Text47")->find("PANSELHILL"), std::string_view::npos) << name;
    }
    // The bolts take a wrench; only the English line says "turnscrew".
    const std::pair<std::string_view, std::string_view> wrench[] = {
        {"Chinese", "扳手"}, {"Russian", "гаечный ключ"}, {"German", "Schraubenschlüssel"},
        {"Turkish", "İngiliz anahtar"}, {"Spanish", "llave inglesa"}, {"Japanese", "レンチ"},
    };
    for (const auto& [name, word] : wrench) {
        EXPECT_NE(TextOf(name, "Text17")->find(word), std::string_view::npos) << name;
    }
    // The Chinese build calls the hunters monsters.
    for (std::string_view key : {"Text3", "Text4", "Text28", "NO_translate2"}) {
        EXPECT_NE(TextOf("Chinese", key)->find("怪物"), std::string_view::npos) << key;
    }
}

}  // namespace
}  // namespace hush
