#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/EventSystem.h"
#include "render/RenderFixture.h"

using namespace hush;
using test::Rgb;

namespace {

// Switches off the renderer on its object at Start, as the game does with every trigger volume.
class HideRenderer : public Behaviour {
public:
    void Start() override {
        if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->SetEnabled(false);
    }
};

// Sets the colour of the light on its object every frame (a behaviour changing a light at run time).
class LightColour : public Behaviour {
public:
    void Update() override {
        if (auto* l = gameObject().GetComponent<Light>()) l->color = color;
    }
    Color color = Color::white();
};

class SceneRender : public test::RenderFixture {
protected:
    SceneRender() {
        static const bool once = [] {
            Registry::Instance().Add<HideRenderer>("HideRenderer");
            Registry::Instance().Add<LightColour>("LightColour").Field("color", &LightColour::color);
            return true;
        }();
        (void)once;
    }

    // A scene of these objects plus a main camera at z = -3 looking down +Z (black clear) and an
    // environment without ambient light or fog, unless the objects bring their own.
    void Load(std::initializer_list<std::string> objects, bool withCamera = true, bool withEnvironment = true) {
        std::string json = R"({"objects": [)";
        bool first = true;
        auto add = [&](const std::string& o) {
            json += (first ? "" : ",\n") + o;
            first = false;
        };
        if (withCamera)
            add(R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -3], "camera": {"clearFlags": "color", "clearColor": [0, 0, 0]}})");
        if (withEnvironment) add(R"({"name": "Env", "renderSettings": {"ambientColor": [0, 0, 0], "fog": "none"}})");
        for (const std::string& o : objects) add(o);
        LoadScene(json + "]}");
    }

    static bool IsRed(Rgb c) { return c.r > 100 && c.g < 40 && c.b < 40; }
    static bool IsBlue(Rgb c) { return c.b > 100 && c.r < 40 && c.g < 40; }
    static bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
};

const std::string kLamp = R"({"name": "Lamp", "position": [0, 1, -2], "light": {"type": "point", "range": 10, "intensity": 2}})";
const std::string kRedBox = R"({"name": "Box", "mesh": {"primitive": "box", "color": [1, 0, 0]}})";

}  // namespace

TEST_F(SceneRender, ALitRedBoxInTheCentreIsRedOnTheClearColour) {
    Load({kRedBox, kLamp});
    Image img = Render();
    EXPECT_TRUE(IsRed(Centre(img))) << Centre(img);
    EXPECT_TRUE(IsBlack(At(img, 2, 2))) << "background " << At(img, 2, 2);
    const RenderStats& s = RenderSystem::Of(engine()).stats();
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.instances, 1);
    EXPECT_EQ(s.lights, 1);
}

TEST_F(SceneRender, EveryPrimitiveShowsItsOutsideToTheCamera) {
    // Culling drops faces wound the wrong way: a primitive that shows its inside would vanish.
    struct Case {
        const char* primitive;
        const char* transform;
    };
    const Case cases[] = {
        {"box", R"("rotation": [20, 30, 0])"},       {"sphere", R"("scale": [1, 1, 1])"},
        {"cylinder", R"("rotation": [0, 0, 90])"},   {"capsule", R"("rotation": [30, 0, 0])"},
        {"quad", R"("scale": [1, 1, 1])"},           {"plane", R"("rotation": [-90, 0, 0], "scale": [0.1, 0.1, 0.1])"},
        {"box", R"("scale": [-1, 1, 1])"},           {"cylinder", R"("scale": [1, -1, -1], "rotation": [0, 0, 90])"},
        {"sphere", R"("scale": [-1, -1, -1])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.primitive);
        Load({std::string(R"({"name": "Shape", )") + c.transform + R"(, "mesh": {"primitive": ")" + c.primitive +
                  R"(", "color": [1, 0, 0]}})",
              kLamp});
        Rgb centre = Centre(Render());
        EXPECT_TRUE(IsRed(centre)) << centre;
    }
}

TEST_F(SceneRender, ASwitchedOffRendererDrawsNothing) {
    struct Case {
        const char* what;
        std::string box;
    };
    const Case cases[] = {
        {"disabled in the scene file", R"({"name": "Box", "mesh": {"color": [1, 0, 0], "enabled": false}})"},
        {"switched off by a behaviour", R"({"name": "Box", "mesh": {"color": [1, 0, 0]}, "components": [{"type": "HideRenderer"}]})"},
        {"its object is inactive", R"({"name": "Box", "active": false, "mesh": {"color": [1, 0, 0]}})"},
        {"its parent is inactive",
         R"({"name": "Group", "active": false}, {"name": "Box", "parent": "Group", "mesh": {"color": [1, 0, 0]}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({c.box, kLamp});
        RunFrames(1);
        Image img = Render();
        EXPECT_TRUE(IsBlack(Centre(img))) << Centre(img);
        EXPECT_EQ(RenderSystem::Of(engine()).stats().instances, 0);
    }
    // Switching it back on draws it again.
    Load({R"({"name": "Box", "mesh": {"color": [1, 0, 0], "enabled": false}})", kLamp});
    Get("Box").GetComponent<MeshRenderer>()->SetEnabled(true);
    EXPECT_TRUE(IsRed(Centre(Render())));
}

TEST_F(SceneRender, AnEnabledCameraOfHigherDepthCoversTheMainView) {
    // The cabinet camera looks at a blue box far to the side; the main camera at the red one.
    Load({kRedBox, kLamp,
          R"({"name": "Blue", "position": [20, 0, 0], "mesh": {"color": [0, 0, 1]}})",
          R"({"name": "BlueLamp", "position": [20, 1, -2], "light": {"range": 10, "intensity": 2}})",
          R"({"name": "Cabinet", "position": [20, 0, -3], "camera": {"depth": 1, "clearFlags": "color", "enabled": false}})"});
    EXPECT_TRUE(IsRed(Centre(Render())));
    Camera* cabinet = Get("Cabinet").GetComponent<Camera>();
    cabinet->SetEnabled(true);
    Image covered = Render();
    EXPECT_TRUE(IsBlue(Centre(covered))) << Centre(covered);
    EXPECT_EQ(RenderSystem::Of(engine()).stats().cameras, 2);

    // A lower depth draws first and is covered instead.
    cabinet->depth = -1;
    EXPECT_TRUE(IsRed(Centre(Render())));

    // A covering camera with a viewport covers only its part of the screen.
    cabinet->depth = 1;
    cabinet->viewportOrigin = {0.5f, 0};
    cabinet->viewportSize = {0.5f, 1};
    Image half = Render(96, 64);
    EXPECT_TRUE(IsBlue(At(half, 72, 32))) << At(half, 72, 32);  // the cabinet view, centred in the right half
    EXPECT_TRUE(IsBlack(At(half, 4, 32))) << At(half, 4, 32);   // the main view's background on the left
    EXPECT_TRUE(IsRed(At(half, 44, 32))) << At(half, 44, 32);   // the red box still shows left of the split
}

TEST_F(SceneRender, WithoutAnyCameraTheViewIsBlack) {
    Load({kRedBox, kLamp}, false);
    EXPECT_TRUE(IsBlack(Centre(Render())));
}

TEST_F(SceneRender, LightsLightWhatTheyReachInTheirColour) {
    const std::string whiteBox = R"({"name": "Box", "mesh": {"color": [1, 1, 1]}})";
    struct Case {
        const char* what;
        std::string light;
        bool lit;
        int dominant;  // 0 red, 1 green, 2 blue, -1 any
    };
    const Case cases[] = {
        {"point light in range", R"({"name": "L", "position": [0, 0, -2], "light": {"color": [0, 1, 0], "range": 5}})", true, 1},
        {"point light out of range", R"({"name": "L", "position": [0, 0, -8], "light": {"color": [0, 1, 0], "range": 5}})", false, -1},
        {"point light behind the face", R"({"name": "L", "position": [0, 0, 2], "light": {"range": 5, "intensity": 3}})", false, -1},
        {"spot aimed at the box", R"({"name": "L", "position": [0, 0, -2], "light": {"type": "spot", "color": [0, 0, 1], "range": 5, "spotAngle": 60}})", true, 2},
        {"spot aimed away", R"({"name": "L", "position": [0, 0, -2], "rotation": [0, 180, 0], "light": {"type": "spot", "range": 5}})", false, -1},
        {"directional from the camera side", R"({"name": "L", "light": {"type": "directional", "color": [1, 0, 0]}})", true, 0},
        {"directional from behind", R"({"name": "L", "rotation": [0, 180, 0], "light": {"type": "directional"}})", false, -1},
        {"zero intensity", R"({"name": "L", "position": [0, 0, -2], "light": {"range": 5, "intensity": 0}})", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load({whiteBox, c.light});
        Rgb px = Centre(Render());
        if (!c.lit) {
            EXPECT_TRUE(IsBlack(px)) << px;
            continue;
        }
        int v[3] = {px.r, px.g, px.b};
        EXPECT_GT(v[c.dominant], 80) << px;
        for (int k = 0; k < 3; ++k) {
            if (k != c.dominant) {
                EXPECT_LT(v[k], 20) << px;
            }
        }
    }
}

TEST_F(SceneRender, ALightColourChangedByABehaviourShowsOnTheNextFrame) {
    Load({R"({"name": "Box", "mesh": {}})",
          R"({"name": "L", "position": [0, 0, -2], "light": {"range": 5, "intensity": 2}, "components": [{"type": "LightColour", "color": [1, 0, 0]}]})"});
    RunFrames(1);
    EXPECT_TRUE(IsRed(Centre(Render())));
    Get("L").GetComponent<LightColour>()->color = {0, 0, 1, 1};
    RunFrames(1);
    EXPECT_TRUE(IsBlue(Centre(Render())));
}

TEST_F(SceneRender, FogFadesFarThingsAndBrightnessLiftsTheDark) {
    // An emissive grey box: its own light, so only fog and brightness change it.
    const std::string box = R"({"name": "Box", "position": [0, 0, Z], "mesh": {"color": [0, 0, 0], "emission": [0.2, 0.2, 0.2]}})";
    auto at = [&](float z, const std::string& env, float brightness) {
        std::string b = box;
        b.replace(b.find('Z'), 1, std::to_string(z));
        Load({b, env}, true, false);
        RenderSystem::Of(engine()).brightness = brightness;
        return Centre(Render());
    };
    const std::string noFog = R"({"name": "Env", "renderSettings": {"ambientColor": [0, 0, 0], "fog": "none"}})";
    const std::string fog = R"({"name": "Env", "renderSettings": {"ambientColor": [0, 0, 0], "fog": "linear", "fogColor": [0, 0.5, 0], "fogStart": 2, "fogEnd": 30}})";
    Rgb plain = at(0, noFog, 1), near = at(0, fog, 1), far = at(24, fog, 1);
    EXPECT_NEAR(plain.r, 51, 3) << plain;  // 0.2 shown as it is at brightness 1
    EXPECT_NEAR(near.r, plain.r, 6) << near;
    EXPECT_GT(far.g, far.r + 40) << "a far box takes the fog's colour " << far;
    EXPECT_GT(far.g, near.g);
    // Exponential fog keeps e^(-density × distance) of the colour: the box's face is 7 m away.
    const std::string thick = R"({"name": "Env", "renderSettings": {"ambientColor": [0, 0, 0], "fog": "exponential", "fogColor": [0, 0.5, 0], "fogDensity": 0.1}})";
    Rgb misty = at(4.5f, thick, 1);
    EXPECT_NEAR(misty.r, plain.r * std::exp(-0.7f), 3) << misty;

    Rgb dim = at(0, noFog, 0.7f), bright = at(0, noFog, 1.6f);
    EXPECT_LT(dim.r, plain.r - 10) << dim;
    EXPECT_GT(bright.r, plain.r + 30) << bright;
    EXPECT_LT(bright.r, 200) << "dark stays dark " << bright;
}

TEST_F(SceneRender, SeeThroughSurfacesBlendOverWhatIsBehind) {
    Load({kRedBox, kLamp, R"({"name": "Glass", "position": [0, 0, -1], "mesh": {"primitive": "quad", "color": [0, 0, 0, 0.5], "emission": [0, 0, 1]}})"});
    Rgb c = Centre(Render());
    EXPECT_GT(c.r, 40) << c;   // the red box shows through
    EXPECT_GT(c.b, 100) << c;  // under the glass' blue
}

TEST_F(SceneRender, WorldPointsLandOnThePixelsTheCameraSays) {
    // A small bright sphere off-centre: the pixel WorldToScreenPoint names shows it.
    Load({R"({"name": "Dot", "position": [0.9, -0.5, 1], "scale": [0.2, 0.2, 0.2], "mesh": {"primitive": "sphere", "color": [0, 0, 0], "emission": [1, 1, 1]}})"});
    const int w = 160, h = 90;
    Image img = Render(w, h);
    Vector3 p = Camera::Main()->WorldToScreenPoint({0.9f, -0.5f, 1}, {static_cast<float>(w), static_cast<float>(h)});
    EXPECT_GT(test::RenderFixture::Brightness(At(img, static_cast<int>(p.x), static_cast<int>(p.y))), 200);
    EXPECT_TRUE(IsBlack(Centre(img)));
    EXPECT_TRUE(IsBlack(At(img, w - 1 - static_cast<int>(p.x), static_cast<int>(p.y))));  // not mirrored
}

TEST_F(SceneRender, TextInTheWorldDrawsWhereItsAnchorSays) {
    const std::string sign = R"({"name": "Sign", "textMesh": {"text": "█████", "characterSize": 0.4, "color": [1, 1, 1]}},
        {"name": "Light", "light": {"type": "directional"}})";
    Load({sign});
    Image img = Render(120, 60);
    EXPECT_GT(test::RenderFixture::Brightness(Centre(img)), 150) << Centre(img);
    EXPECT_TRUE(IsBlack(At(img, 2, 2)));
    EXPECT_EQ(RenderSystem::Of(engine()).stats().texts, 1);
    // Emptied text draws nothing.
    TextMesh& text = *Get("Sign").GetComponent<TextMesh>();
    text.text.clear();
    EXPECT_TRUE(IsBlack(Centre(Render(120, 60))));

    // The anchor is the point of the block at the object's origin (the screen centre here): with the
    // upper-left corner there, the text lies right of and below the centre, reading left to right.
    text.text = "█";
    text.anchor = "UpperLeft";
    Image anchored = Render(120, 60);
    auto lit = [&](int x, int y) { return test::RenderFixture::Brightness(At(anchored, x, y)) > 100; };
    EXPECT_TRUE(lit(64, 34));
    EXPECT_FALSE(lit(56, 34));
    EXPECT_FALSE(lit(64, 26));
    text.anchor = "LowerRight";
    Image opposite = Render(120, 60);
    EXPECT_GT(test::RenderFixture::Brightness(At(opposite, 56, 26)), 100);
    EXPECT_LT(test::RenderFixture::Brightness(At(opposite, 64, 34)), 100);
}

TEST_F(SceneRender, TheUiDrawsOverTheWorldInHierarchyOrder) {
    ui::EventSystem::Of(engine());
    Load({kRedBox, kLamp, R"({"name": "Canvas", "canvas": {"referenceResolution": [100, 100], "matchWidthOrHeight": 0}})",
          // A full-screen translucent panel, then a green square in the top-left corner above it, and a
          // circle in the bottom-right corner that leaves its own corners clear.
          R"({"name": "Panel", "parent": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "image": {"color": [0, 0, 1, 0.5]}})",
          R"({"name": "Square", "parent": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [20, 20]}, "image": {"color": [0, 1, 0]}})",
          R"({"name": "Dot", "parent": "Canvas", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [40, 40]}, "image": {"sprite": "circle", "color": [1, 1, 1]}})"});
    Image img = Render(100, 100);
    Rgb square = At(img, 10, 10), centre = Centre(img), dot = At(img, 80, 80), dotCorner = At(img, 62, 62);
    EXPECT_GT(square.g, 200) << square;
    EXPECT_LT(square.b, 20) << "the child draws over its parent " << square;
    EXPECT_GT(centre.r, 40) << centre;  // the red box through the half-clear panel
    EXPECT_GT(centre.b, 100) << centre;
    EXPECT_GT(test::RenderFixture::Brightness(dot), 240) << dot;
    EXPECT_LT(dotCorner.g, 20) << "a circle's corner stays clear " << dotCorner;

    Get("Canvas").SetActive(false);
    EXPECT_TRUE(IsRed(Centre(Render(100, 100))));
}

TEST_F(SceneRender, UiTextDrawsItsGlyphsInsideItsRectangle) {
    ui::EventSystem::Of(engine());
    Load({R"({"name": "Canvas", "canvas": {"referenceResolution": [200, 100], "matchWidthOrHeight": 0}})",
          R"({"name": "Label", "parent": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [0, 0]},
              "text": {"text": "██ 出口 Выход", "fontSize": 30, "color": [1, 1, 0], "alignment": "MiddleCenter"}})"});
    Image img = Render(200, 100);
    int inkTop = 0, inkBottom = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgb c = At(img, x, y);
            bool ink = c.r > 128 && c.g > 128 && c.b < 60;
            (y < 50 ? inkTop : inkBottom) += ink;
        }
    EXPECT_GT(inkTop, 300);
    EXPECT_EQ(inkBottom, 0);
}

TEST_F(SceneRender, EverySpriteShapeCoversWhatItsNameSays) {
    // One 100 × 100 white image filling the screen; points given as fractions of it (x right, y down).
    struct Point {
        float x, y;
        bool inked;
    };
    struct Case {
        const char* sprite;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"", {{0.01f, 0.01f, true}, {0.5f, 0.5f, true}}},
        {"rounded", {{0.02f, 0.02f, false}, {0.5f, 0.02f, true}, {0.5f, 0.5f, true}}},
        {"circle", {{0.05f, 0.05f, false}, {0.5f, 0.5f, true}, {0.5f, 0.03f, true}}},
        {"ring", {{0.5f, 0.5f, false}, {0.5f, 0.04f, true}, {0.05f, 0.05f, false}}},
        {"arrow", {{0.5f, 0.1f, true}, {0.1f, 0.1f, false}, {0.5f, 0.9f, true}, {0.1f, 0.95f, true}}},
        {"arrowDown", {{0.5f, 0.9f, true}, {0.1f, 0.9f, false}, {0.1f, 0.05f, true}}},
        {"arrowLeft", {{0.1f, 0.5f, true}, {0.1f, 0.1f, false}, {0.95f, 0.1f, true}}},
        {"arrowRight", {{0.9f, 0.5f, true}, {0.9f, 0.1f, false}, {0.05f, 0.1f, true}}},
        {"cross", {{0.5f, 0.5f, true}, {0.1f, 0.1f, true}, {0.5f, 0.05f, false}, {0.05f, 0.5f, false}}},
        {"vignette", {{0.5f, 0.5f, false}, {0.01f, 0.01f, true}}},
    };
    ui::EventSystem::Of(engine());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        Load({R"({"name": "Canvas", "canvas": {"referenceResolution": [100, 100]}})",
              std::string(R"({"name": "Shape", "parent": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                  "image": {"sprite": ")") + c.sprite + R"(", "color": [1, 1, 1]}})"},
             false);
        Image img = Render(100, 100);
        for (const Point& p : c.points) {
            int b = test::RenderFixture::Brightness(At(img, static_cast<int>(p.x * 100), static_cast<int>(p.y * 100)));
            if (p.inked) {
                EXPECT_GT(b, 200) << "at " << p.x << ", " << p.y;
            } else {
                EXPECT_LT(b, 60) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

TEST_F(SceneRender, EachMeshIsLitByTheLightsThatReachItAndNoOthers) {
    // Two white boxes side by side, each with a coloured lamp of its own that does not reach the other;
    // a third box lit by a point lamp and a spot at once. Meshes are drawn in groups by light list.
    Load({R"({"name": "Left", "position": [-1.2, 0, 0], "scale": [0.8, 0.8, 0.8], "mesh": {"color": [1, 1, 1]}})",
          R"({"name": "Right", "position": [1.2, 0, 0], "scale": [0.8, 0.8, 0.8], "mesh": {"color": [1, 1, 1]}})",
          R"({"name": "Up", "position": [0, 1.2, 0], "scale": [0.8, 0.8, 0.8], "mesh": {"color": [1, 1, 1]}})",
          R"({"name": "LampL", "position": [-1.2, 0, -1], "light": {"color": [1, 0, 0], "range": 1.5, "intensity": 2}})",
          R"({"name": "LampR", "position": [1.2, 0, -1], "light": {"color": [0, 0, 1], "range": 1.5, "intensity": 2}})",
          R"({"name": "LampU", "position": [0, 1.2, -1], "light": {"color": [0, 1, 0], "range": 1.5, "intensity": 2}})",
          R"({"name": "SpotU", "position": [0, 1.2, -1.2], "light": {"type": "spot", "color": [1, 0, 0], "range": 1.8, "spotAngle": 50, "intensity": 2}})"});
    Image img = Render(192, 128);
    auto px = [&](float wx, float wy) {
        Vector3 p = Camera::Main(engine())->WorldToScreenPoint({wx, wy, -0.4f}, {192, 128});
        return At(img, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    Rgb left = px(-1.2f, 0), right = px(1.2f, 0), up = px(0, 1.2f);
    EXPECT_GT(left.r, 80) << left;
    EXPECT_LT(left.b, 20) << "the right lamp does not reach the left box " << left;
    EXPECT_GT(right.b, 80) << right;
    EXPECT_LT(right.r, 20) << right;
    EXPECT_GT(up.g, 60) << up;
    EXPECT_GT(up.r, 60) << "the spot adds its red to the point lamp's green " << up;
}

TEST_F(SceneRender, ALongWallTakesTheLampThatReachesItNotLampsThatOnlyReachItsBounds) {
    // Four lamps round the camera come first in its list and reach the long wall's bounding sphere, not
    // the wall; the green lamp in front of the wall, fifth in the list, must still light it.
    std::initializer_list<std::string> objects = {
        R"({"name": "Wall", "position": [0, 0, 2], "scale": [40, 4, 0.2], "mesh": {"color": [1, 1, 1]}})",
        R"({"name": "Lamp", "position": [0, 0, 1.2], "light": {"color": [0, 1, 0], "range": 1.5, "intensity": 2}})",
        R"({"name": "A", "position": [1, 1, -4], "light": {"color": [1, 0, 0], "range": 2}})",
        R"({"name": "B", "position": [-1, 1, -4], "light": {"color": [1, 0, 0], "range": 2}})",
        R"({"name": "C", "position": [1, -1, -4], "light": {"color": [1, 0, 0], "range": 2}})",
        R"({"name": "D", "position": [-1, -1, -4], "light": {"color": [1, 0, 0], "range": 2}})"};
    Load(objects);
    Rgb wall = Centre(Render());
    ASSERT_EQ(RenderSystem::Of(engine()).stats().lights, 5);
    EXPECT_GT(wall.g, 60) << wall;
    EXPECT_LT(wall.r, 8) << "the lamps round the camera do not reach the wall " << wall;
}

TEST_F(SceneRender, ANearMeshHidesAFarOneWhateverTheirDrawOrder) {
    // Different textures put the two boxes in different draw groups; the far one's group is nearer in
    // nothing, so only depth decides.
    for (const char* order : {"near first", "far first"}) {
        SCOPED_TRACE(order);
        const std::string nearBox = R"({"name": "Near", "position": [0, 0, -1], "scale": [0.5, 0.5, 0.5], "mesh": {"texture": "none", "color": [0, 0, 1]}})";
        const std::string farBox = R"({"name": "Far", "position": [0, 0, 2], "scale": [4, 4, 0.2], "mesh": {"texture": "plaster", "color": [1, 0, 0]}})";
        if (order[0] == 'n') Load({nearBox, farBox, kLamp});
        else Load({farBox, nearBox, kLamp});
        Image img = Render();
        EXPECT_TRUE(IsBlue(Centre(img))) << Centre(img);
        EXPECT_GT(At(img, 28, 32).r, 20) << "the far wall shows round the near box " << At(img, 28, 32);
    }
}

TEST_F(SceneRender, ALowerRenderScaleDrawsTheWorldSmallerAndTheInterfaceAtFullSize) {
    ui::EventSystem::Of(engine());
    Load({kRedBox, kLamp, R"({"name": "Canvas", "canvas": {"referenceResolution": [100, 100], "matchWidthOrHeight": 0}})",
          R"({"name": "Square", "parent": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [21, 21]}, "image": {"color": [0, 1, 0]}})"});
    RenderSystem& rs = RenderSystem::Of(engine());
    Image full = Render(100, 100);
    for (float scale : {0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        rs.renderScale = scale;
        Image scaled = Render(100, 100);
        ASSERT_EQ(scaled.width, 100);
        EXPECT_TRUE(IsRed(Centre(scaled))) << Centre(scaled);
        // The interface's edge stays on the same pixel: it is drawn after the scaling, at full size.
        EXPECT_GT(At(scaled, 20, 20).g, 200) << At(scaled, 20, 20);
        EXPECT_LT(At(scaled, 22, 22).g, 40) << At(scaled, 22, 22);
        EXPECT_EQ(At(full, 20, 20).g, At(scaled, 20, 20).g);
    }
    rs.renderScale = 1;
}

TEST_F(SceneRender, TheAutomaticRenderScaleKeepsASoftwareRasterisersPixelCount) {
    Load({kRedBox, kLamp});
    RenderSystem& rs = RenderSystem::Of(engine());
    Render();  // the driver is known from the first draw on
    rs.renderScale = 0;
    struct Case {
        float w, h, software;
    };
    for (Case c : {Case{1280, 720, 0.75f}, Case{1920, 1080, 0.5f}, Case{2560, 1440, 0.375f}, Case{960, 540, 1}, Case{640, 480, 1},
                   Case{8000, 8000, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_FLOAT_EQ(rs.EffectiveRenderScale({c.w, c.h}), rs.softwareRasterizer() ? c.software : 1.0f);
    }
    rs.renderScale = 0.6f;  // the player's choice stands
    EXPECT_FLOAT_EQ(rs.EffectiveRenderScale({1920, 1080}), 0.6f);
    rs.renderScale = 1;
}
