// The chapter's black bands and title, the breathing light and the signs in the chosen language.
#include "WorldFixture.h"
#include "menus/VariblesGlobalText.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "state/DisplayText.h"
#include "world/CanvasBlack.h"
#include "world/LightChange.h"

namespace hush::test {
namespace {

class Decor : public WorldFixture {
protected:
    void Bands(float y, int parametr) {
        Stage(R"({"name": "CanvasBlack", "canvas": {}, "children": [
                 {"name": "Band", "rect": {"anchoredPosition": [0, )" + std::to_string(y) + R"(]}, "components": [{"type": "CanvasBlack", "Parametr": )" +
              std::to_string(parametr) + "}]}]}");
    }
    float BandY() { return Get("Band").GetComponent<ui::RectTransform>()->anchoredPosition.y; }
    int Titles() {
        int n = 0;
        for (const auto& o : engine().objects()) n += o->name == "Chapter1" && !o->isDestroyed();
        return n;
    }
};

TEST_F(Decor, ABandSlidesToTheEdgeAndThenBringsUpTheTitleOnce) {
    struct Case {
        float startY;
        int parametr;
        float titleBy;   // seconds after which the title is up
        float endY;      // where the band rests
    };
    // 1080 pixels high: 36 units a second.
    const Case cases[] = {
        {0, 1, 0.02f, 0},          // already there: the title in the first frame, no move
        {72, 2, 2.05f, 3.99f},     // slides up and arrives within 4 of the line
        {-72, 1, 2.05f, -3.99f},   // slides down
        {200, 0, 10.02f, 200},     // stays put: the title comes at 10 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        Bands(c.startY, c.parametr);
        EXPECT_FLOAT_EQ(Get("Band").GetComponent<CanvasBlack>()->Speed, 36);
        if (c.titleBy > 1) {
            RunSeconds(c.titleBy - 1.1f);
            EXPECT_EQ(Titles(), 0);
        }
        RunSeconds(1.2);
        EXPECT_EQ(Titles(), 1);
        EXPECT_NEAR(BandY(), c.endY, 0.65f);
        RunSeconds(11);
        EXPECT_LE(Titles(), 1);  // never a second one (the title fades by itself)
    }
}

TEST_F(Decor, TheBandSpeedDropsTheFractionOfTheScreenHeight) {
    ui::EventSystem::Of(engine()).SetScreenSize({1280, 719});
    Bands(100, 1);
    EXPECT_FLOAT_EQ(Get("Band").GetComponent<CanvasBlack>()->Speed, 23);
}

TEST_F(Decor, TheLightBreathesBetweenGreyAndBlack) {
    Stage(R"({"name": "Lamp", "light": {}, "components": [{"type": "LightChange"}]})");
    struct Sample {
        float at;
        float grey;
    };
    const Sample samples[] = {{0.5f, 0.25f}, {2, 0}, {4, 0}, {6, 0}, {7.5f, 0.25f}, {8.25f, 0.375f}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        RunSeconds(s.at - engine().time().time);
        Color c = Get("Lamp").GetComponent<Light>()->color;
        EXPECT_NEAR(c.r, s.grey, 0.01f);
        EXPECT_NEAR(c.g, c.r, 1e-6f);
        EXPECT_FLOAT_EQ(c.a, 1);
        EXPECT_FLOAT_EQ(Get("Lamp").GetComponent<LightChange>()->lerpedColor.r, c.r);
    }
}

TEST_F(Decor, SignsShowTheirCaptionInTheLanguageOfTheSceneStart) {
    VariblesGlobalText::Rebuild("en", "German", "German");
    std::string scene;
    for (int n = 1; n <= 8; ++n)
        scene += std::string(n > 1 ? ",\n" : "") + R"({"name": "Sign)" + std::to_string(n) + R"(", "textMesh": {"text": "own"}, "components": [{"type": "Pictures", "Number": )" +
                 std::to_string(n) + "}]}";
    Stage(scene);
    const char* keys[] = {"NO_translate1", "NO_translate2", "Text19", "Text36", "Text47", "Text48", "Text52"};
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(DisplayedText(Get("Sign" + std::to_string(n))), *VariblesGlobalText::Entry(keys[n - 1])) << n;
    EXPECT_EQ(DisplayedText(Get("Sign8")), "own");
    const std::string german = *DisplayedText(Get("Sign3"));
    VariblesGlobalText::Rebuild("en", "English", "English");
    RunFrames(2);
    EXPECT_EQ(DisplayedText(Get("Sign3")), german);  // read once, at the start
    EXPECT_NE(german, "Workbench");
    // Started before any language was chosen (an unfilled table): the sign keeps the scene's wording.
    VariblesGlobalText::Text19.clear();
    Stage(R"({"name": "Sign", "textMesh": {"text": "Workbench"}, "components": [{"type": "Pictures", "Number": 3}]})");
    EXPECT_EQ(DisplayedText(Get("Sign")), "Workbench");
    VariblesGlobalText::Rebuild("en", "English", "English");
}

}  // namespace
}  // namespace hush::test
