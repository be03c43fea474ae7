/*
 * Checks how key=Chinese=English lines are parsed, how the starting language is settled, and how
 * text and image components follow the manager. The two plain tests read the shipped resource,
 * while the fixture tests read the small My/lang that the fixture writes into its assets root. The
 * manager and the preferences outlive a single test, so the plain tests clean both up themselves
 * and the fixture does it for the others. A changed host, stored choice or resource file counts
 * only after Reset, when the next GetInstance builds the manager again.
 */
#include <gtest/gtest.h>

#include "publisher/ImageResource.h"
#include "publisher/LocalizationImage.h"
#include "publisher/PublisherFixture.h"

namespace hush {
namespace {

using test::PublisherFixture;

TEST(LangResource, GoodLinesLoadAndBadOnesAreNamedAndSkipped) {
    LocalizationManager::Reset();
    LocalizationManager& m = LocalizationManager::GetInstance();  // no engine: the shipped resource
    const std::vector<std::string> errors = m.Parse(
        "a=甲=A\r\n"                 // Windows line ends are fine
        "b=乙=B=extra=fields\n"      // extra fields are ignored
        "\n"                          // a blank line is not an entry
        "c=丙\n"                      // line 4: two fields
        "lonely\n"                    // line 5: one field
        "a=又=Again\n"                // line 6: duplicate of line 1
        "=空=Empty\n"                 // line 7: no key
        "d=丁=D",                     // no line feed after the last line
        "test-lang");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "test-lang:4: \"c=丙\" has 2 fields, needs key=Chinese=English");
    EXPECT_EQ(errors[1], "test-lang:5: \"lonely\" has 1 field, needs key=Chinese=English");
    EXPECT_EQ(errors[2], "test-lang:6: key \"a\" is already defined on line 1; this line is ignored");
    // Only the source name and line number are checked, which leaves the wording of the empty-key
    // message free.
    EXPECT_NE(errors[3].find("test-lang:7:"), std::string::npos);
    m.setLang("zh");
    EXPECT_EQ(m.GetValue("a"), "甲");  // the first definition wins
    EXPECT_EQ(m.GetValue("b"), "乙");
    EXPECT_EQ(m.GetValue("d"), "丁");
    // A line with too few fields is dropped whole: its Chinese field is not kept, and the lookup
    // gives the same empty string as an unknown key.
    EXPECT_EQ(m.GetValue("c"), "");
    m.setLang("en");
    EXPECT_EQ(m.GetValue("a"), "A");
    EXPECT_EQ(m.GetValue("b"), "B");
    EXPECT_EQ(m.GetValue("missing"), "");
    // setLang also stores the choice, so without the DeleteAll below a later test would start in
    // English.
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "en");
    LocalizationManager::Reset();
    PlayerPrefs::DeleteAll();
}

TEST(LangResource, TheShippedResourceLoadsWithoutErrorsAndHasBothLanguages) {
    Log::Clear();
    LocalizationManager::Reset();
    LocalizationManager& m = LocalizationManager::GetInstance();
    for (const LogEntry& e : Log::Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
    for (const char* key : {"health_body", "policy_title", "policy_body", "partners_body", "refused_body", "btn_exit"}) {
        SCOPED_TRACE(key);
        m.setLang("zh");
        // The Chinese text is kept across the language switch so that the two can be compared.
        const std::string zh = m.GetValue(key);
        m.setLang("en");
        EXPECT_FALSE(zh.empty());
        EXPECT_FALSE(m.GetValue(key).empty());
        // Equal texts would mean one language had been pasted into both fields.
        EXPECT_NE(zh, m.GetValue(key));
    }
    LocalizationManager::Reset();
    PlayerPrefs::DeleteAll();
}

class Localization : public PublisherFixture {};

TEST_F(Localization, TheFirstLanguageComesFromTheStoredChoiceElseTheChannel) {
    // A stored choice beats the channel: "overseas" with "zh" stored gives zh. With nothing
    // stored, "overseas" gives en and the other channels here give zh.
    const struct {
        const char* channel;
        const char* stored;  // nullptr: no "lang" yet
        const char* language;
    } cases[] = {
        {"overseas", nullptr, "en"}, {"oppo", nullptr, "zh"}, {"none", nullptr, "zh"},
        {"overseas", "zh", "zh"},    {"hw", "en", "en"},
    };
    LoadPublisherScene(R"({"name": "Nothing"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + (c.stored ? c.stored : "-"));
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("lang", c.stored);
        UseHost(c.channel);
        // The preference and the host must be in place before this, because the rebuilt manager
        // settles its language from them.
        LocalizationManager::Reset();
        EXPECT_EQ(LocalizationManager::GetInstance().language(), c.language);
        // A language derived from the channel is stored as well, so "oppo" with nothing stored
        // leaves "zh" in the preferences.
        EXPECT_EQ(PlayerPrefs::GetString("lang"), c.language);
    }
}

TEST_F(Localization, TextsAndImagesFollowTheLanguageInTheNextFrame) {
    WritePrefab("My/Textrues/hello_zh", R"({"objects": [{"name": "x", "rect": {}, "image": {}}]})");
    WritePrefab("My/Textrues/hello_en", R"({"objects": [{"name": "x", "rect": {}, "image": {}}]})");
    PlayerPrefs::SetString("lang", "zh");
    LoadPublisherScene(R"(
        {"name": "Greeting", "parent": "Canvas", "rect": {}, "text": {}, "components": [{"type": "LocalizationText", "key": "greeting"}]},
        {"name": "Quit", "parent": "Canvas", "rect": {}, "text": {}, "components": [{"type": "LocalizationText", "key": "quit"}]},
        {"name": "Logo", "parent": "Canvas", "rect": {},
         "components": [{"type": "LocalizationImage", "zh": "My/Textrues/hello_zh", "en": "My/Textrues/hello_en"}]})");
    RunFrames(1);
    // The "@@" in the resource line comes out as a line feed.
    EXPECT_EQ(TextOf("Greeting"), "你好\n朋友");
    EXPECT_EQ(TextOf("Quit"), "退出");
    GameObject* logo = engine().Find("Logo");
    ASSERT_NE(ShownImageResource(*logo), nullptr);
    EXPECT_EQ(ShownImageResource(*logo)->prefabPath(), "My/Textrues/hello_zh");
    // The component's key is the language code, not the path of the image.
    EXPECT_EQ(logo->GetComponent<LocalizationImage>()->key, "zh");

    LocalizationManager::GetInstance().setLang("en");
    RunFrames(1);
    EXPECT_EQ(TextOf("Greeting"), "Hello\nfriend");
    EXPECT_EQ(TextOf("Quit"), "Quit");
    EXPECT_EQ(ShownImageResource(*logo)->prefabPath(), "My/Textrues/hello_en");
    // One more frame gives the replaced image time to leave the hierarchy before the children are
    // counted.
    RunFrames(1);
    EXPECT_EQ(logo->transform.childCount(), 1) << "the Chinese image is gone, not stacked under the English one";

    // A text overwritten by anything else is put back the next frame.
    engine().Find("Quit")->GetComponent<ui::Text>()->text = "scribble";
    RunFrames(1);
    EXPECT_EQ(TextOf("Quit"), "Quit");
}

TEST_F(Localization, AMissingKeyOrImageIsAnErrorNamingItAndShowsNothing) {
    // The text starts as "old" to show that a missing key clears it instead of leaving it in
    // place.
    LoadPublisherScene(R"(
        {"name": "Nowhere", "parent": "Canvas", "rect": {}, "text": {"text": "old"}, "components": [{"type": "LocalizationText", "key": "nowhere"}]},
        {"name": "NoImage", "parent": "Canvas", "rect": {},
         "components": [{"type": "LocalizationImage", "zh": "My/Textrues/none_zh", "en": "My/Textrues/none_en"}]})");
    RunFrames(2);
    EXPECT_TRUE(test::ExpectError("'Nowhere': key \"nowhere\" is not in My/lang"));
    // No choice is stored and no host is set, so the language is Chinese and the error names the
    // zh path.
    EXPECT_TRUE(test::ExpectError("'NoImage': no image resource \"My/Textrues/none_zh\""));
    EXPECT_EQ(TextOf("Nowhere"), "");
    EXPECT_EQ(engine().Find("NoImage")->transform.childCount(), 0);
}

TEST_F(Localization, AnUnreadableResourceIsReportedAndTheScreensGoOnWithoutTexts) {
    std::filesystem::remove(assetsRoot() / "lang" / "My" / "lang");
    // The file is removed first, then the manager is dropped, so that the next GetInstance has to
    // read the resource again and fails.
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::GetInstance().GetValue("greeting"), "");
    EXPECT_TRUE(test::ExpectError("localization: no resource \"My/lang\""));
}

TEST_F(Localization, AnImageNeedsBothLanguagesAtLoad) {
    WriteScene("bad", R"({"objects": [{"name": "Logo", "components": [{"type": "LocalizationImage", "zh": "a"}]}]})");
    // The load is called directly because its Result carries the error to be checked: "en" is
    // absent, and the message must name both the object and the two required values.
    Result<void> r = engine().LoadSceneNow("bad");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("Logo"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("\"zh\" and \"en\""), std::string::npos) << r.error();
}

}  // namespace
}  // namespace hush
