/*
 * Tests which camera counts as the main one, in what order cameras draw, and how pixels, rays and
 * world points map onto each other. Each test loads a small scene and puts its questions to the
 * Camera components directly, without drawing anything. The mapping is checked twice: rays are
 * projected back to the pixel they came from, and the matrices are compared with the direct
 * projection. Screen coordinates have their origin at the top left, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

class CameraTest : public test::EngineFixture {
protected:
    // Without this registration the "camera" entries in the scenes could not be loaded.
    CameraTest() { RegisterRenderComponents(); }
    // The object must exist and have a camera, since the result is dereferenced without a check.
    Camera& Cam(std::string_view name) { return *Get(name).GetComponent<Camera>(); }
};

// Compares each axis by itself, so a failure shows which one is off.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST_F(CameraTest, MainPrefersTheTaggedCameraOfHighestDepthThenAnyOfHighestDepth) {
    struct Case {
        const char* what;
        const char* objects;
        const char* expected;  // name of the main camera's object, "" for none
    };
    // The tag is weighed before the depth: A at 0 beats B at 5 because only A is tagged. Once the
    // tagged camera is disabled or inactive, an untagged one is taken even at depth -3.
    const Case cases[] = {
        {"tagged beats a deeper untagged one",
         R"({"name": "A", "tag": "MainCamera", "camera": {"depth": 0}}, {"name": "B", "camera": {"depth": 5}})", "A"},
        {"among tagged, the deepest",
         R"({"name": "A", "tag": "MainCamera", "camera": {"depth": 1}}, {"name": "B", "tag": "MainCamera", "camera": {"depth": 2}})", "B"},
        {"a disabled tagged camera does not count",
         R"({"name": "A", "tag": "MainCamera", "camera": {"enabled": false}}, {"name": "B", "camera": {"depth": -3}})", "B"},
        {"an inactive tagged camera does not count",
         R"({"name": "A", "tag": "MainCamera", "active": false, "camera": {}}, {"name": "B", "camera": {}})", "B"},
        {"equal depth: the first enabled", R"({"name": "A", "camera": {}}, {"name": "B", "camera": {}})", "A"},
        {"no camera", R"({"name": "A"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadScene(std::string(R"({"objects": [)") + c.objects + "]}");
        Camera* main = Camera::Main();
        // An empty expected name stands for no camera at all; the other branch has to rule out
        // null before it reads the name.
        if (*c.expected == 0) {
            EXPECT_EQ(main, nullptr);
        } else {
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->gameObject().name, c.expected);
        }
    }
}

TEST_F(CameraTest, DrawOrderIsAscendingDepthAndFollowsEnableFlags) {
    LoadScene(R"({"objects": [
      {"name": "Cabinet", "camera": {"depth": 2, "enabled": false}},
      {"name": "Main", "tag": "MainCamera", "camera": {"depth": 0}},
      {"name": "Back", "camera": {"depth": -1}}
    ]})");
    // Asks for the list again on every call, so each check sees the flags as they are at that
    // moment.
    auto names = [&] {
        std::vector<std::string> out;
        for (Camera* c : Camera::AllInDrawOrder(engine())) out.push_back(c->gameObject().name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Main"}));
    // Depth 2 puts it last in the order, so it is drawn over the others.
    Cam("Cabinet").SetEnabled(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Main", "Cabinet"}));
    EXPECT_EQ(Camera::Main()->gameObject().name, "Main");  // the tag wins over the covering camera
    // Deactivating the object removes its camera just as disabling the component does, and the
    // main camera falls back to the untagged one of highest depth.
    Get("Main").SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Cabinet"}));
    EXPECT_EQ(Camera::Main()->gameObject().name, "Cabinet");
}

TEST_F(CameraTest, ScreenPointRaysGoThroughThePixelsWorldPointsLandOn) {
    // A turned, raised camera with a non-square screen and a viewport in the right half.
    LoadScene(R"({"objects": [
      {"name": "Cam", "position": [1, 2, -3], "rotation": [10, 30, 0], "camera": {"fieldOfView": 50}},
      {"name": "Half", "position": [0, 0, 0], "camera": {"viewportOrigin": [0.5, 0], "viewportSize": [0.5, 1]}}
    ]})");
    const Vector2 screen{800, 450};
    Camera& cam = Cam("Cam");

    // Half of 800 by 450, the one pixel whose ray runs exactly along the forward direction.
    Ray centre = cam.ScreenPointToRay({400, 225}, screen);
    ExpectNear(centre.direction, cam.transform().forward());
    // Rays start on the near plane. The distance equals nearClip only for the central ray; towards
    // the edges it is longer.
    EXPECT_NEAR(Vector3::Distance(centre.origin, cam.transform().position()), cam.nearClip, 1e-4f);

    // The top edge of the screen is half the vertical field of view above the forward direction.
    Ray top = cam.ScreenPointToRay({400, 0}, screen);
    // The field of view of 50 degrees is vertical, so the top edge lies 50 / 2 = 25 degrees away
    // from the centre.
    EXPECT_NEAR(Vector3::Angle(top.direction, centre.direction), 25.0f, 0.01f);
    EXPECT_GT(Vector3::Dot(top.direction, cam.transform().up()), 0.0f);  // pixel y grows downwards
    Ray left = cam.ScreenPointToRay({0, 225}, screen);
    EXPECT_LT(Vector3::Dot(left.direction, cam.transform().right()), 0.0f);

    const Vector2 pixels[] = {{0, 0}, {799, 449}, {123, 321}, {400, 225}};
    for (Camera* c : {&cam, &Cam("Half")})
        for (Vector2 p : pixels) {
            // The right-half viewport covers x from 400 to 800, so of the four pixels only (799,
            // 449) and (400, 225) are tried with this camera.
            if (c == &Cam("Half") && p.x < 400) continue;  // outside its viewport
            Ray r = c->ScreenPointToRay(p, screen);
            // Any distance along the ray must project back to the same pixel; 7.5 is simply a
            // point in front of the camera.
            Vector3 s = c->WorldToScreenPoint(r.GetPoint(7.5f), screen);
            EXPECT_NEAR(s.x, p.x, 0.01f) << c->gameObject().name;
            EXPECT_NEAR(s.y, p.y, 0.01f) << c->gameObject().name;
            EXPECT_GT(s.z, 0.0f);
        }
    // A point behind the camera reports a negative depth.
    EXPECT_LT(cam.WorldToScreenPoint(cam.transform().position() - cam.transform().forward(), screen).z, 0.0f);
}

TEST_F(CameraTest, TheProjectionMatrixAgreesWithWorldToScreenPoint) {
    // The camera is turned 40 degrees to the left, which is why the points below have a negative
    // x: they have to lie in front of it.
    LoadScene(R"({"objects": [{"name": "Cam", "position": [0, 1, 0], "rotation": [0, -40, 0], "camera": {}}]})");
    Camera& cam = Cam("Cam");
    const Vector2 screen{640, 360};
    // The view matrix is applied first and the projection second, so the order of this product
    // cannot be swapped.
    Matrix4 vp = cam.ProjectionMatrix(cam.Aspect(screen)) * cam.ViewMatrix();
    const Vector3 points[] = {{-3, 1, 4}, {-1, 0, 1}, {-6, 3, 2}};
    for (Vector3 w : points) {
        Vector3 ndc = vp.MultiplyPoint(w);
        Vector3 s = cam.WorldToScreenPoint(w, screen);
        // Maps -1..1 to pixels: x = 0 becomes 320 on the 640-wide screen. For y the sign is
        // turned, so +1 is the top row, 0.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * screen.x, s.x, 0.05f);
        EXPECT_NEAR((1 - ndc.y) * 0.5f * screen.y, s.y, 0.05f);
        // A depth strictly between -1 and 1 means that the point lies between the near and far
        // planes.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

TEST_F(CameraTest, BadCameraValuesFailTheLoadNamingTheObject) {
    struct Case {
        const char* camera;
        const char* message;
    };
    // Each entry breaks one rule and leaves the other values out, so the message can only come
    // from that rule. Only part of the message is compared, which leaves the rest of its wording
    // free.
    const Case cases[] = {
        {R"({"fieldOfView": 0})", "fieldOfView must be between"},
        {R"({"nearClip": 2, "farClip": 1})", "farClip must be greater than nearClip"},
        {R"({"clearFlags": "sky"})", "\"sky\" is not one of"},
        {R"({"viewportSize": [0, 1]})", "viewportSize must be greater than 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        WriteScene("bad", std::string(R"({"objects": [{"name": "Eye", "camera": )") + c.camera + "}]}");
        Result<void> r = engine().LoadSceneNow("bad");
        ASSERT_FALSE(r.ok());
        // The error must name the object as well as the rule, since a scene can hold several
        // cameras.
        EXPECT_NE(r.error().find("object \"Eye\""), std::string::npos) << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}
