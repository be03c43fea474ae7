#pragma once
// Menu words that the game's text table does not hold (chapter names, panel titles, "coming soon"), in the
// seven languages. A MenuLabel writes its word into its object's text when it starts, in the language the
// text table was last built in.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace hush {

class MenuLabel : public Behaviour {
public:
    void Start() override;

    std::string Word;  // one of MenuWords()

    static const std::vector<std::string>& MenuWords();
    // The word in a language set's name ("English", "Chinese", ... "Japanese"); English for any other
    // language, "" for an unknown word.
    static std::string_view Translate(std::string_view word, std::string_view language);
    // The language the menu texts are in: a Russian, German, Turkish, Spanish or Japanese pick (or system
    // language) wins; otherwise the preference "lang" decides between Chinese and English.
    static std::string CurrentLanguage();

    static void Register();
};

}  // namespace hush
