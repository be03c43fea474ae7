/*
 * Checks how the shared text table of VariblesGlobalText is filled: the set chosen by the "lang"
 * preference goes down first, and the set named by the picked or system language is laid over it.
 * The first tests call the table directly; the later ones load scenes, where the text component
 * builds the table and another component reads from it as it starts. Picking a language stores the
 * choice in a global and reloads the main scene, which rebuilds the table. The table, the choice,
 * the preferences and the host outlast a scene, so tests reset those they depend on.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/ChangeLanguage.h"
#include "menus/MenusBehaviours.h"
#include "menus/TextSets.h"
#include "menus/VariblesGlobalText.h"
#include "platform/app/Application.h"
#include "platform/app/Preferences.h"
#include "platform/core/Registry.h"
#include "publisher/HostActivity.h"
#include "publisher/PublisherBehaviours.h"
#include "publisher/StandInHost.h"
#include "state/StateBehaviours.h"
#include "state/VariblesGlobal.h"
#include "support/EngineFixture.h"

namespace hush {
namespace {

using T = VariblesGlobalText;
// Marks an entry that no set has written. It has to differ from every real text, or an untouched
// entry would pass for a filled one.
constexpr const char* kUnset = "<unset>";

// The set must exist, as the lookup result is used without a check. A key the set leaves out gives
// the marker.
std::string TextIn(std::string_view set, std::string_view key) {
    for (const TextEntry& e : FindLanguageSet(set)->entries)
        if (e.key == key) return std::string(e.text);
    return kUnset;
}
// The empty name is tested first, because TextIn would dereference a null set for it.
bool SetHas(std::string_view set, std::string_view key) { return !set.empty() && TextIn(set, key) != kUnset; }

void ClearTable() {
    for (std::string_view key : kTextKeys) *T::Entry(key) = kUnset;
}

struct RebuildCase {
    const char* lang;      // the preference "lang"
    const char* selected;  // VariblesGlobal::SelectLanguage
    const char* system;    // the system language
    const char* base;      // the set "lang" lays down ("" none)
    const char* overlay;   // the set laid over it ("" none)
};

// A name without a set adds nothing, and that goes for "English" too when it is the picked or
// system language: its texts arrive through "en" as the base.
TEST(TextTable, RebuildLaysTheLanguageNameOverTheLangSet) {
    const RebuildCase cases[] = {
        {"zh", "", "German", "Chinese", "German"},      // German, the achievements in Chinese
        {"en", "", "Japanese", "English", "Japanese"},  // Japanese, its gaps in English
        {"zh", "English", "Russian", "Chinese", ""},    // "English" has no set: Chinese stays
        {"", "", "French", "", ""},                     // nothing at all on the first scene
        {"en", "Russian", "German", "English", "Russian"},
        {"en", "", "Turkish", "English", "Turkish"},
        {"zh", "", "Spanish", "Chinese", "Spanish"},
        {"en", "", "Chinese", "English", ""},
        {"ZH", "", "Spanish", "", "Spanish"},           // exact, case-sensitive names only
        {"en", "", "russian", "English", ""},
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(Str("lang=", c.lang, " selected=", c.selected, " system=", c.system));
        // Wipes the previous row's texts, so an entry neither set covers shows up as the marker.
        ClearTable();
        std::string used = T::Rebuild(c.lang, c.selected, c.system);
        // The picked language wins if it is not empty, otherwise the system one. The name comes
        // back even when no set has it, as with "French".
        EXPECT_EQ(used, *c.selected ? c.selected : c.system);
        for (std::string_view key : kTextKeys) {
            // Works out the expected text key by key. For "zh" with German, Text24 comes from
            // German, while Text57, which German lacks, comes from Chinese.
            std::string expected = SetHas(c.overlay, key) ? TextIn(c.overlay, key)
                                   : SetHas(c.base, key)  ? TextIn(c.base, key)
                                                          : kUnset;
            EXPECT_EQ(*T::Entry(key), expected) << key;
        }
    }
    ClearTable();
    T::Rebuild("zh", "", "German");
    EXPECT_EQ(T::Text24, "Empfindlichkeit");
    EXPECT_EQ(T::Text61, "打开收音机。");
    // The table is not cleared in between. Japanese has no Text29, yet the result is "WIN!" and
    // not the earlier German text, because the English base overwrites every key first.
    T::Rebuild("en", "", "Japanese");
    EXPECT_EQ(T::Text25, "スタート");
    EXPECT_EQ(T::Text29, "WIN!");
    EXPECT_EQ(T::NO_translate1.substr(0, 9), "The world");
}

TEST(TextTable, EveryKeyIsAStaticValueInTableOrder) {
    RegisterMenusBehaviours();
    const ClassInfo* cls = Registry::Instance().Find("VariblesGlobalText");
    ASSERT_NE(cls, nullptr);
    size_t next = 0;
    // Instance fields such as SelectLanguage are passed over, so the static ones must line up with
    // kTextKeys one by one.
    for (const FieldInfo& f : cls->fields)
        if (f.isStatic) {
            ASSERT_LT(next, std::size(kTextKeys));
            EXPECT_EQ(f.name, kTextKeys[next]);
            // A static field needs no object, hence the nullptr. Each key gets a different text,
            // so a field bound to another key's storage would be noticed.
            f.set(nullptr, std::string(kTextKeys[next]) + " by name");
            EXPECT_EQ(*T::Entry(kTextKeys[next]), std::string(kTextKeys[next]) + " by name");
            ++next;
        }
    // Catches keys at the end of the list that have no field.
    EXPECT_EQ(next, std::size(kTextKeys));
    EXPECT_EQ(T::Entry("Text62"), nullptr);
}

class LanguagePanel : public test::EngineFixture {
protected:
    LanguagePanel() {
        RegisterStateBehaviours();
        RegisterMenusBehaviours();
        // The constructor runs for each test but the registry is shared, so the static initialiser
        // adds the probe type once per process.
        static bool probe = [] {
            Registry::Instance().Add<Probe>("TextProbe");
            return true;
        }();
        (void)probe;
        Application::SetLanguageOverride("German");
        PlayerPrefs::SetString("lang", "en");
        VariblesGlobal::SelectLanguage.clear();
        WriteScene("main", R"({"objects": [
            {"name": "Texts", "components": [{"type": "VariblesGlobalText"}]},
            {"name": "Settings", "components": [{"type": "TextProbe"}]},
            {"name": "Languages", "components": [{"type": "ChangeLanguage"}]}]})");
    }
    // The override, the preferences and the choice are process-wide and would otherwise leak into
    // later tests.
    ~LanguagePanel() override {
        Application::SetLanguageOverride("English");
        PlayerPrefs::DeleteAll();
        VariblesGlobal::SelectLanguage.clear();
    }
    // Reads a text at its scene start, as the menus do.
    struct Probe : Behaviour {
        void Start() override { seen = T::Text26; }
        std::string seen;
    };
    // Goes through the action name, as a button in a scene would. The panel is looked up on each
    // click, because a pick reloads the scene and replaces the object.
    void Click(const char* action) {
        auto* panel = Get("Languages").GetComponent<ChangeLanguage>();
        CallAction(*panel->classInfo()->FindAction(action), panel, "");
    }
};

TEST_F(LanguagePanel, PickingALanguageReloadsMainInItUntilTheNextRun) {
    ASSERT_TRUE(engine().LoadSceneNow("main").ok());
    RunFrames(1);
    EXPECT_EQ(Get("Settings").GetComponent<Probe>()->seen, "EISTELLUNGEN");
    // This is the component's own field, holding the language in use. The global of the same name
    // is still empty, as nothing has been picked.
    EXPECT_EQ(Get("Texts").GetComponent<T>()->SelectLanguage, "German");

    Click("aRussian");
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
    EXPECT_EQ(VariblesGlobal::SelectLanguage, "Russian");
    EXPECT_EQ(Get("Settings").GetComponent<Probe>()->seen, "НАСТРОЙКИ");

    Click("aSpanish");
    RunFrames(1);
    EXPECT_EQ(Get("Settings").GetComponent<Probe>()->seen, "CONFIGURACÍON");
    // Spanish leaves Text57 out, so the English base shows through.
    EXPECT_EQ(T::Text57, "You found an energy drink. Drink increases the speed.");

    Click("aEnglish");  // English has no set of its own: "lang" decides
    RunFrames(1);
    EXPECT_EQ(Get("Settings").GetComponent<Probe>()->seen, "SETTINGS");

    // A new run forgets the choice and starts again from the system language.
    VariblesGlobal::SelectLanguage.clear();
    ASSERT_TRUE(engine().LoadSceneNow("main").ok());
    RunFrames(1);
    EXPECT_EQ(Get("Settings").GetComponent<Probe>()->seen, "EISTELLUNGEN");
}

struct FirstUseCase {
    const char* name;
    const char* system;
    const char* bridge;       // the scene's bridge: "live", "test" (isTest) or "" (none)
    const char* hostChannel;  // the stand-in host's channel; nullptr: no host at all
    const char* storedLang;   // "lang" before the scene starts; nullptr: a fresh install
    const char* lang;         // "lang" after
    const char* key;          // a text the player reads
    const char* set;          // the set it comes from
};

// A fresh install has no "lang": whichever scene holds the text table first, the texts are there.
TEST_F(LanguagePanel, AFreshInstallSetsLangBeforeTheFirstTextsAreBuilt) {
    RegisterPublisherBehaviours();
    // With a live bridge the channel decides "lang" and the system language does not: "overseas"
    // gives "en", the other channels here give "zh". A test-mode bridge gives "zh" even for
    // "overseas". Without a bridge the host's channel still counts, and without a host the result
    // is "zh". A stored value is kept.
    const FirstUseCase cases[] = {
        {"French, overseas", "French", "live", "overseas", nullptr, "en", "Text20", "English"},
        {"English, Chinese channel", "English", "live", "xiaomi", nullptr, "zh", "Text20", "Chinese"},
        {"Chinese desktop", "Chinese", "live", "", nullptr, "zh", "Text12", "Chinese"},
        {"German's newest keys", "German", "live", "overseas", nullptr, "en", "Text57", "English"},
        {"Turkish's newest keys", "Turkish", "live", "xiaomi", nullptr, "zh", "Text61", "Chinese"},
        {"test-mode bridge", "French", "test", "overseas", nullptr, "zh", "Text20", "Chinese"},
        {"no bridge in the scene", "French", "", "overseas", nullptr, "en", "Text20", "English"},
        {"no bridge, no host", "French", "", nullptr, nullptr, "zh", "Text20", "Chinese"},
        {"only on first use", "French", "live", "overseas", "zh", "zh", "Text20", "Chinese"},
    };
    for (const FirstUseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        if (c.storedLang) PlayerPrefs::SetString("lang", c.storedLang);
        Application::SetLanguageOverride(c.system);
        // Removes the previous row's host, so the row without one really has none.
        SetHostActivity(nullptr);
        if (c.hostChannel) {
            HostOptions host;
            host.channel = c.hostChannel;
            ConfigureHost(host);
        }
        ClearTable();
        // The bridge comes after the text table, as in the shipped scenes: it has not woken when texts are built.
        std::string bridge = *c.bridge ? Str(R"(, {"name": "Constant", "components": [{"type": "Constant", "isTest": )",
                                             std::string_view(c.bridge) == "test" ? "true" : "false", "}]}")
                                       : "";
        LoadScene(Str(R"({"objects": [{"name": "Texts", "components": [{"type": "VariblesGlobalText"}]})", bridge, "]}"),
                  "first");
        EXPECT_EQ(PlayerPrefs::GetString("lang"), c.lang);
        // The keys are ones the system language's set can't supply, or supplies identically, so
        // the text shows which base was laid. German, for instance, has no Text57.
        EXPECT_EQ(*T::Entry(c.key), TextIn(c.set, c.key));
        test::ExpectLog(LogLevel::Info, "getChannel");
    }
    SetHostActivity(nullptr);
}

}  // namespace
}  // namespace hush
