#pragma once
// The language panel: each button picks a language name for this run and goes back to "main", whose text
// table then rebuilds in it. The name is not stored. English and Chinese have no set that beats the base
// language, so their buttons also set the base ("lang" "en" or "zh"): picking English on a Chinese base
// would otherwise leave every text Chinese.
#include "platform/core/Behaviour.h"

namespace hush {

class ChangeLanguage : public Behaviour {
public:
    void aEnglish();
    void aChinese();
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
