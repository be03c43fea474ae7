#pragma once
// The language panel: each button picks a language name for this run and goes back to "main", whose text
// table then rebuilds in it. The choice is not stored; Chinese is reached only through the preference "lang".
#include "platform/core/Behaviour.h"

namespace hush {

class ChangeLanguage : public Behaviour {
public:
    void aEnglish();
    void aRussian();
    void aGerman();
    void aTurkish();
    void aSpanish();
    void aJapanese();
    void BackButon();

    static void Register();

private:
    void Pick(const char* language);
};

}  // namespace hush
