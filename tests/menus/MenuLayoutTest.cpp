// Every word of every menu fits its box, in each of the seven languages, on screens from 4:3 to 21:9, and
// nothing a player reads or presses lies off the screen.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "MenuFixture.h"
#include "menus/LoadingBar.h"
#include "menus/MenuFocus.h"
#include "menus/pregame.h"
#include "platform/app/Preferences.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/VariblesGlobal.h"

namespace hush {
namespace {

struct Language {
    const char* name;  // the language panel's pick
    const char* lang;  // the base language preference
};
// The two settings are separate: only Chinese has "zh" as its base, while the other six keep "en"
// and differ by the panel's pick alone.
constexpr Language kLanguages[] = {{"English", "en"}, {"Chinese", "zh"}, {"Russian", "en"}, {"German", "en"},
                                   {"Turkish", "en"}, {"Spanish", "en"}, {"Japanese", "en"}};
// 4:3, 16:9 and about 21:9, in pixels.
constexpr Vector2 kScreens[] = {{1024, 768}, {1920, 1080}, {2560, 1080}};

class MenuLayout : public test::MenuFixture {
protected:
    // Checks what is on screen now; `state` names the moment for the messages.
    void CheckScreen(const std::string& state) {
        // The same default font measures every text, so the results depend on which faces are
        // loaded; the first test checks for both.
        Font& font = Font::Default();
        for (Vector2 screen : kScreens) {
            const std::string at = state + " at " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
            std::vector<ui::DrawItem> items;
            events().BuildDrawList(screen, items);
            // An item counts if it has non-empty text or its object carries a button. Plain
            // pictures are skipped, so a backdrop may reach past the screen edges.
            for (const ui::DrawItem& item : items) {
                const ui::Rect& r = item.screenRect;
                const bool read = item.text && !item.text->text.empty();
                const bool pressed = item.object->GetComponent<ui::Button>() != nullptr;
                if (!read && !pressed) continue;
                const std::string what = at + ": \"" + item.object->name + "\"";
                // Half a pixel of slack absorbs rounding: on a 1024 wide screen a right edge at
                // 1024.4 passes and one at 1024.6 fails.
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= screen.x + 0.5f && r.yMax() <= screen.y + 0.5f)
                    << what << " lies off the screen";
                // A button without text of its own is done after the position check; there is
                // nothing to measure.
                if (!read) continue;
                ++texts_;
                const ui::Text& t = *item.text;
                EXPECT_TRUE(font.MissingCodePoints(t.text).empty()) << what << " has characters no font draws";
                TextStyle style;
                // Font size is in canvas units, so it is scaled to pixels to match the screen
                // rectangle: size 40 at scale 0.5 is laid out 20 pixels high.
                style.pixelHeight = t.fontSize * item.scale.y;
                // Wrapping text is broken at the box width and so tends to fail by height; text
                // that does not wrap gets 0 and has to fit by its own width.
                style.wrapWidth = t.wrap ? r.width : 0;
                style.boxWidth = r.width;
                const TextLayout layout = font.Layout(t.text, style);
                EXPECT_LE(layout.width, r.width + 0.5f) << what << " \"" << t.text << "\" is too wide";
                EXPECT_LE(layout.height, r.height + 0.5f) << what << " \"" << t.text << "\" is too tall";
            }
            CheckButtonsApart(screen, at);
        }
        // CheckButtonsApart leaves the event system at the last screen size it was given,
        // 2560x1080, so the usual size is put back before the test goes on.
        events().SetScreenSize({1920, 1080});
    }
    // Buttons a player can reach at the same time do not overlap, unless one sits on the other (a card's play
    // button).
    void CheckButtonsApart(Vector2 screen, const std::string& at) {
        MenuFocus* focus = MenuFocus::Active();
        // Without an active navigator there are no candidates to compare. Nothing is counted then,
        // which is why the first test also demands a minimum of pairs.
        if (!focus) return;
        // Set before the candidates are gathered, so that they and the rectangles below refer to
        // the same screen.
        events().SetScreenSize(screen);
        const std::vector<ui::Button*> buttons = focus->Candidates();
        // Starting j after i visits each pair once and never compares a button with itself.
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Transform& a = buttons[i]->transform();
                const Transform& b = buttons[j]->transform();
                if (a.IsChildOf(b) || b.IsChildOf(a)) continue;
                ++pairs_;
                const ui::Rect ra = a.gameObject().GetComponent<ui::RectTransform>()->ScreenRect(screen);
                const ui::Rect rb = b.gameObject().GetComponent<ui::RectTransform>()->ScreenRect(screen);
                // Two rectangles are apart if one ends before the other begins on either axis.
                // With the half pixel of slack, a right edge at 300 and a left edge at 299.6 still
                // count as apart.
                const bool apart = ra.xMax() <= rb.x + 0.5f || rb.xMax() <= ra.x + 0.5f || ra.yMax() <= rb.y + 0.5f ||
                                   rb.yMax() <= ra.y + 0.5f;
                EXPECT_TRUE(apart) << at << ": \"" << a.gameObject().name << "\" overlaps \"" << b.gameObject().name << "\"";
            }
    }
    void Reveal(const char* name) {
        // The search has to include inactive objects, because the panels and locks shown here may
        // start hidden.
        GameObject* o = engine().FindIncludingInactive(name);
        ASSERT_NE(o, nullptr) << name;
        o->SetActive(true);
    }
    // Running totals over all languages, screens and states of one test. They prove that the
    // checks had something to look at.
    int texts_ = 0;
    int pairs_ = 0;
};

TEST_F(MenuLayout, NoTextOverflowsItsBoxInAnyLanguageOnAnyScreen) {
    ASSERT_EQ(Font::Default().faceCount(), 2) << "the layout check needs both of the game's fonts";
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        // Both settings are made before the scene is opened, so its labels start in the language
        // under test.
        PlayerPrefs::SetString("lang", language.lang);
        VariblesGlobal::SelectLanguage = language.name;

        Open("LoadScene");
        Reveal("LoadingPanel");
        Frames(1);
        CheckScreen("LoadScene");

        Open("main");
        CheckScreen("main");
        for (const char* panel : {"PanelAchievements", "PanelLanguage", "PanelSetup"}) {
            Reveal(panel);
            Frames(1);
            CheckScreen(std::string("main with ") + panel);
            // Hidden again so that the next panel is checked over the bare menu, not over this
            // one.
            engine().Find(panel)->SetActive(false);
        }
        ASSERT_NE(ShowLoadingPanel("layout"), nullptr);
        Frames(1);
        CheckScreen("the loading panel");

        Open("pregame");
        for (const char* play : {"PlayEasy", "PlayClassic", "PlayHard"}) Reveal(play);
        auto* screen = engine().Find("Canvas")->GetComponent<pregame>();
        // Calls the four choices directly instead of tapping, so no frame runs between a choice
        // and its check.
        for (auto select : {&pregame::SelectGhost, &pregame::SelectEasy, &pregame::SelectClassic, &pregame::SelectHard}) {
            (screen->*select)();
            CheckScreen("pregame, description " + TextOf("TextDesc"));
        }
        Reveal("ModeLock1");
        Reveal("ModeLock2");
        CheckScreen("pregame locked");

        Open("chapters");
        Reveal("LevelLock");
        CheckScreen("chapters");
    }
    // Each language has its words: a menu that showed nothing would pass every check above.
    EXPECT_GT(texts_, 7 * 3 * 40);
    // Seven languages times three screens times 28 pairs is 588; eight buttons make 28 pairs (8 *
    // 7 / 2).
    EXPECT_GT(pairs_, 7 * 3 * 28) << "the main menu alone has 28 pairs of buttons";
}

TEST_F(MenuLayout, ThePauseMenuAndTheDesktopSettingsFitInEveryLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        PlayerPrefs::SetString("lang", language.lang);
        VariblesGlobal::SelectLanguage = language.name;
        Open("game");
        Reveal("PanelPause");
        Frames(1);
        CheckScreen("the pause menu");
        Reveal("PanelDesktop");
        Frames(1);
        CheckScreen("the desktop settings");
        Reveal("DesktopControls");
        // The general page gives way to the controls page, so the two are not measured on top of
        // each other.
        engine().Find("DesktopGeneral")->SetActive(false);
        Frames(1);
        CheckScreen("the controls page");
    }
    // The total spans all three states, so each language and screen must average more than 60
    // texts over them together.
    EXPECT_GT(texts_, 7 * 3 * 60);
}

}  // namespace
}  // namespace hush
