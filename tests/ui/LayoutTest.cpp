/*
 * Checks where UI elements end up on screen, and that drawing and pointer hits follow from the
 * same layout. Scenes are loaded from JSON, then rectangles, the draw list and raycasts are
 * compared with values worked out by hand. Rectangles and draw lists take the screen size as an
 * argument, whereas a raycast uses the size set beforehand on the event system. The last test
 * covers the other side: values that are out of range or unknown stop the load with a message that
 * names their place.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

using namespace hush;
using ui::Rect;

namespace {

class Layout : public test::EngineFixture {
protected:
    Layout() {
        ui::RegisterUiComponents();
        events = &ui::EventSystem::Of(engine());
    }
    // Also finds inactive objects. A missing one is reported and yields an empty rect, so the test
    // goes on to its comparisons; an object that exists must have a RectTransform.
    Rect RectOf(std::string_view name, Vector2 screen) {
        GameObject* o = engine().FindIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<ui::RectTransform>()->ScreenRect(screen) : Rect{};
    }
    ui::EventSystem* events = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

// A corner-pinned button, a bottom-right one with a centred child, a stretched panel with margins, and
// an element scaled by its transform.
constexpr const char* kLayoutScene = R"({"objects": [
  {"name": "Canvas", "canvas": {}},
  {"name": "TopLeft", "parent": "Canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 30], "sizeDelta": [200, 100]},
   "image": {}},
  {"name": "BottomRight", "parent": "Canvas",
   "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [300, 150]},
   "image": {}},
  {"name": "Child", "parent": "BottomRight", "rect": {"sizeDelta": [50, 20]}, "text": {"text": "x"}},
  {"name": "Stretch", "parent": "Canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}, "image": {}},
  {"name": "Scaled", "parent": "Canvas", "scale": [2, 2, 1],
   "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [100, 40]},
   "children": [{"name": "Inner", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [10, 0], "sizeDelta": [10, 10]}}]}
]})";

}  // namespace

// The width and height ratios to 1920x1080 are blended as logarithms. For 1024x768 they are
// 0.53333 and 0.71111; halfway gives the square root of their product, 0.61584, where a plain
// average would give 0.62222. Match 0 takes the width ratio alone and match 1 the height ratio. A
// screen of size zero has no logarithm and yields 1.
TEST_F(Layout, ScaleMatchesWidthAndHeightInLogSpace) {
    ui::Canvas c;
    struct Case { Vector2 screen; float match; float expected; };
    const Case cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},    {{1280, 720}, 0.5f, 2.0f / 3.0f}, {{3840, 2160}, 0.5f, 2.0f},
        {{1024, 768}, 0.5f, 0.61584f}, {{1024, 768}, 0.0f, 0.53333f},    {{1024, 768}, 1.0f, 0.71111f},
        {{2400, 1080}, 0.5f, 1.11803f}, {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.ScaleFactor(k.screen), k.expected, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST_F(Layout, AnchoredRectsAtThreeScreenSizes) {
    LoadScene(kLayoutScene);
    struct Case { Vector2 screen; float s; };
    // 16:9 at reference and smaller size, and a 4:3 screen (scale 0.61584).
    for (const Case& k : {Case{{1920, 1080}, 1.0f}, Case{{1280, 720}, 2.0f / 3.0f}, Case{{1024, 768}, 0.615840f}}) {
        // Canvas units are multiplied by s, while anchors are fractions of the screen and use W
        // and H directly.
        const float W = k.screen.x, H = k.screen.y, s = k.s;
        const std::string at = std::to_string(int(W)) + "x" + std::to_string(int(H));
        // Positions count from the top left with y growing downwards. At 1280x720 the offset 20,
        // 30 becomes 13.33, 20.
        ExpectRect(RectOf("TopLeft", k.screen), 20 * s, 30 * s, 200 * s, 100 * s, "TopLeft " + at);
        // The pivot is the element's own bottom right corner, 10 units in from the screen's. The
        // left edge is therefore 10 + 300 units from the right side, and the top 10 + 150 from the
        // bottom.
        ExpectRect(RectOf("BottomRight", k.screen), W - 310 * s, H - 160 * s, 300 * s, 150 * s, "BottomRight " + at);
        // The default rect is centred in its parent. The parent's centre lies 310 - 150 = 160
        // units from the right and 160 - 75 = 85 from the bottom; half the child's size, 25 and
        // 10, is then taken off.
        ExpectRect(RectOf("Child", k.screen), W - 160 * s - 25 * s, H - 85 * s - 10 * s, 50 * s, 20 * s, "Child " + at);
        // With anchors at opposite corners, sizeDelta is added to the anchored area: -40 shrinks
        // it by 40 units in total, 20 on each side.
        ExpectRect(RectOf("Stretch", k.screen), 20 * s, 20 * s, W - 40 * s, H - 40 * s, "Stretch " + at);
        // The transform's scale doubles 100x40 to 200x80 around the pivot at the middle of the top
        // edge, so the element grows sideways and down while y stays 0.
        ExpectRect(RectOf("Scaled", k.screen), W / 2 - 100 * s, 0, 200 * s, 80 * s, "Scaled " + at);
        // The parent's scale reaches both the child's offset and its size, so each 10 becomes 20,
        // measured from the parent's top left corner.
        ExpectRect(RectOf("Inner", k.screen), W / 2 - 100 * s + 20 * s, 0, 20 * s, 20 * s, "Inner " + at);
    }
    // Hand-checked numbers at 1280x720, so the table above cannot agree with a wrong formula.
    ExpectRect(RectOf("BottomRight", {1280, 720}), 1073.333f, 613.333f, 200, 100, "BottomRight literal");
}

// Front comes first in the scene but has the higher sortOrder, so its canvas must come out last.
// HiddenOne is inactive itself, while OffChild is active under an inactive canvas; both have to be
// left out.
TEST_F(Layout, DrawListFollowsHierarchyAndCanvasOrderAndAgreesWithScreenRect) {
    LoadScene(R"({"objects": [
      {"name": "Front", "canvas": {"sortOrder": 5}},
      {"name": "Top", "parent": "Front", "rect": {"sizeDelta": [10, 10]}, "image": {"color": [1, 0, 0, 1]}},
      {"name": "Back", "canvas": {"sortOrder": -1}},
      {"name": "Panel", "parent": "Back", "rect": {"sizeDelta": [400, 300]}, "image": {"sprite": "rounded"}},
      {"name": "Label", "parent": "Panel", "rect": {"sizeDelta": [100, 50]}, "text": {"text": "hi", "fontSize": 30}},
      {"name": "HiddenOne", "parent": "Panel", "active": false, "rect": {}, "image": {}},
      {"name": "Off", "canvas": {"sortOrder": 9}, "active": false},
      {"name": "OffChild", "parent": "Off", "rect": {}, "image": {}}
    ]})");
    const Vector2 screen{1280, 720};
    std::vector<ui::DrawItem> items;
    events->BuildDrawList(screen, items);
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.object->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Panel", "Label", "Front", "Top"}));
    for (const auto& i : items) {
        // Items without a rect have no rectangle to compare.
        if (!i.rect) continue;
        // The list works its rectangles out while walking the hierarchy, and they must equal what
        // each element computes for itself.
        EXPECT_EQ(i.screenRect, i.rect->ScreenRect(screen)) << i.object->name;
        EXPECT_NEAR(i.scale.y, 2.0f / 3.0f, 1e-5f) << i.object->name;
    }
    // These indexes rely on the order checked above: 0 Back, 1 Panel, 2 Label, 3 Front, 4 Top.
    EXPECT_EQ(items[1].image->sprite, "rounded");
    EXPECT_EQ(items[2].text->text, "hi");
    EXPECT_EQ(items[4].imageColor, Color::red());
}

TEST_F(Layout, RaycastFindsTheTopmostTargetAndSkipsHiddenOrTransparentToThePointer) {
    LoadScene(R"({"objects": [
      {"name": "Canvas", "canvas": {}},
      {"name": "Under", "parent": "Canvas", "rect": {"sizeDelta": [400, 400]}, "image": {}},
      {"name": "Decor", "parent": "Canvas", "rect": {"sizeDelta": [200, 200]}, "image": {"raycastTarget": false}},
      {"name": "Over", "parent": "Canvas", "rect": {"anchoredPosition": [150, 0], "sizeDelta": [100, 100]}, "image": {}},
      {"name": "Gone", "parent": "Canvas", "rect": {"anchoredPosition": [-150, 0], "sizeDelta": [100, 100]}, "image": {}}
    ]})");
    // Raycast has no screen argument and uses this size. At scale 1, Under covers x 760 to 1160,
    // Decor 860 to 1060 and Over 1060 to 1160.
    events->SetScreenSize({1920, 1080});
    // Hidden after the load, so 810, the centre of Gone, falls through to Under.
    engine().Find("Gone")->SetActive(false);
    struct Case { Vector2 pixel; const char* expected; };
    const Case cases[] = {
        {{960, 540}, "Under"},       // the decoration above does not take the pointer
        {{1110, 540}, "Over"},       // the later sibling draws on top
        {{810, 540}, "Under"},       // a hidden element is not there
        {{100, 100}, nullptr},       // nothing but the bare canvas
    };
    for (const Case& k : cases) {
        GameObject* hit = events->Raycast(k.pixel);
        if (!k.expected) EXPECT_EQ(hit, nullptr) << k.pixel.x;
        else EXPECT_TRUE(hit && hit->name == k.expected) << k.pixel.x << " hit " << (hit ? hit->name : "nothing");
    }
    // Only the component is switched off; its object stays active. The same pixel hit Under a
    // moment ago.
    engine().Find("Canvas")->GetComponent<ui::Canvas>()->SetEnabled(false);
    EXPECT_EQ(events->Raycast({960, 540}), nullptr) << "a disabled canvas holds no targets";
}

TEST_F(Layout, BadUiValuesFailTheLoadWithTheirPlace) {
    struct Case { const char* object; const char* fragment; };
    // The limits themselves are tried as well: a fontSize of 0 and a deadZone of exactly 1 are
    // both refused.
    const Case cases[] = {
        {R"({"name": "A", "image": {"sprite": "star"}})", R"(field "sprite": "star" is not one of)"},
        {R"({"name": "A", "text": {"alignment": "Centre"}})", R"(field "alignment": "Centre" is not one of)"},
        {R"({"name": "A", "rect": {"pivot": [0.5]}})", R"(field "pivot": expected two numbers)"},
        {R"({"name": "A", "rect": {"anchors": [0, 0]}})", R"(field "anchors": unknown field of RectTransform)"},
        {R"({"name": "A", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.4, 1]}})", "RectTransform: anchorMin must not exceed anchorMax"},
        {R"({"name": "A", "canvas": {"matchWidthOrHeight": 2}})", "Canvas: matchWidthOrHeight must be in 0..1"},
        {R"({"name": "A", "text": {"fontSize": 0}})", "Text: fontSize must be positive"},
        {R"({"name": "A", "joystick": {"deadZone": 1}})", "Joystick: deadZone must be in 0..1"},
        {R"({"name": "A", "joystick": {"handle": "B"}}, {"name": "B"})", "Joystick: the handle \"B\" has no rect"},
    };
    for (const Case& k : cases) {
        // The text goes inside the objects array, so an entry may hold several objects, as the
        // joystick case does with A and B.
        WriteScene("bad", std::string(R"({"objects": [)") + k.object + "]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok()) << k.object;
        EXPECT_NE(r.error().find(k.fragment), std::string::npos) << r.error();
        EXPECT_NE(r.error().find("bad.json:1:"), std::string::npos) << r.error();
    }
}
