#pragma once
// The text table: 63 process-wide texts, rebuilt in the current language when a scene holding this
// component wakes (before any scene-start step of that scene reads a text). Readers take the entry by key
// when they show it; a key that no rebuild has assigned shows no text.
//
// Rebuild: the preference "lang" ("zh" or "en") lays down the Chinese or English set; then the language name
// (VariblesGlobal::SelectLanguage, or the system language when that is empty) lays a Russian, German,
// Turkish, Spanish or Japanese set over it. Keys that a set leaves out keep the "lang" text. A fresh install
// has no "lang" yet: the rebuild sets it first (SetLangOnFirstUse), so no scene starts with empty texts.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace hush {

class VariblesGlobalText : public Behaviour {
public:
    void Awake() override;

    std::string SelectLanguage;  // the language name the last rebuild used

    static inline std::string Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10;
    static inline std::string Text11, Text12, Text13, Text14, Text15, Text16, Text17, Text18, Text19, Text20;
    static inline std::string Text21, Text22, Text23, Text24, Text25, Text26, Text27, Text28, Text29, Text30;
    static inline std::string Text31, Text32, Text33, Text34, Text35, Text36, Text37, Text38, Text39, Text40;
    static inline std::string Text41, Text42, Text43, Text44, Text45, Text46, Text47, Text48, Text49, Text50;
    static inline std::string Text51, Text52, Text53, Text54, Text55, Text56, Text57, Text58, Text59, Text60;
    static inline std::string Text61, NO_translate1, NO_translate2;

    // Runs the two steps with the given inputs and returns the language name used.
    static std::string Rebuild(std::string_view langPreference, std::string_view selectedLanguage,
                               std::string_view systemLanguage);
    // The entry of a key ("Text20", "NO_translate1"); nullptr for an unknown key.
    static std::string* Entry(std::string_view key);

    static void Register();
};

}  // namespace hush
