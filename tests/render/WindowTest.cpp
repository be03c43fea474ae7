/*
 * Exercises window creation, events and modes, offscreen rendering, and the rules for restoring a
 * window's place. The WindowTest cases need a display and skip themselves when none is configured,
 * while the WindowPlacement test only does arithmetic on rectangles and runs anywhere. Rendered
 * results are judged by single sample pixels and by the size in the PNG header, not by reference
 * pictures.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Offscreen.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

// Only looks at whether a variable is set, so an empty value still counts as a display.
bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), and the width
    // and height (4 + 4), which puts the two sizes at offsets 16 and 20.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A missing file or one shorter than 24 bytes leaves the stream failed and gives {0, 0} as
    // well.
    if (!in || !std::equal(sig, sig + 8, h)) return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

class WindowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, and the test body is then not run.
        if (!HaveDisplay()) GTEST_SKIP() << "no display: run under xvfb-run";
        RegisterRenderComponents();
    }
};

}  // namespace

TEST_F(WindowTest, AHiddenWindowHasADrawableAndHandsEveryEventToTheListener) {
    WindowOptions o;
    o.width = 320;
    o.height = 200;
    o.hidden = true;
    auto made = Window::Create(o);
    ASSERT_TRUE(made.ok()) << made.error();
    Window& w = *made.value();
    // A high-density display can have more pixels than points, so the requested size is only a
    // lower bound.
    EXPECT_GE(w.drawableSize().x, 320.0f);
    EXPECT_GE(w.drawableSize().y, 200.0f);
    EXPECT_GE(w.pixelsPerPoint(), 1.0f);

    // Focus loss pauses only with the setting on; a quit request is noted and still passed on.
    auto push = [&](Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(w.sdl());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    // Events left from creation, such as a focus change, are drained first so they do not mix with
    // the ones pushed below.
    SDL_PumpEvents();
    w.PollEvents({});  // whatever the window system sent at creation
    push(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<Uint32> seen;
    w.PollEvents([&](const SDL_Event& e) { seen.push_back(e.type); });
    // The list is searched rather than compared as a whole, because the window system may add
    // events of its own.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_USEREVENT}), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_QUIT}), seen.end());
    EXPECT_TRUE(w.quitRequested());
    EXPECT_FALSE(w.isFocused());
    EXPECT_TRUE(w.ShouldPause());
    w.pauseOnFocusLoss = false;
    EXPECT_FALSE(w.ShouldPause());
    w.pauseOnFocusLoss = true;
    push(SDL_WINDOWEVENT_FOCUS_GAINED);
    w.PollEvents({});
    EXPECT_TRUE(w.isFocused());
    EXPECT_FALSE(w.ShouldPause());
}

TEST_F(WindowTest, BadWindowSizesAreRefused) {
    WindowOptions o;
    o.width = 0;
    auto made = Window::Create(o);
    ASSERT_FALSE(made.ok());
    // Only the width was set, so the 720 in the message is the default height.
    EXPECT_NE(made.error().find("0x720"), std::string::npos) << made.error();
}

TEST_F(WindowTest, AScreenshotIsAPngOfTheRequestedSizeAfterTheFrames) {
    LoadScene(R"({"objects": [{"name": "Cam", "camera": {"clearFlags": "color", "clearColor": [0.2, 0.4, 0.6]}}]})");
    const auto file = assetsRoot() / "shot.png";
    const std::uint64_t before = engine().time().frameCount;
    Result<void> r = CaptureScreenshot(engine(), file.string(), 64, 48, 3);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(engine().time().frameCount, before + 3);
    EXPECT_EQ(PngSize(file), (std::pair<int, int>{64, 48}));

    Result<Image> img = RenderToImage(engine(), 64, 48);
    ASSERT_TRUE(img.ok());
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153; the margin of 2 allows for rounding.
    const std::uint8_t* p = img.value().pixel(10, 10);
    EXPECT_NEAR(p[0], 51, 2);
    EXPECT_NEAR(p[1], 102, 2);
    EXPECT_NEAR(p[2], 153, 2);

    struct Case {
        std::string path;
        int w, h, frames;
        const char* message;
    };
    // Each row spoils one argument and leaves the others valid, so the message can be tied to it.
    const Case bad[] = {
        {(assetsRoot() / "no-such-dir" / "x.png").string(), 64, 48, 1, "cannot write the file"},
        {file.string(), 64, 48, 0, "--frames must be at least 1"},
        {file.string(), 0, 48, 1, "out of range"},
    };
    for (const Case& c : bad) {
        Result<void> e = CaptureScreenshot(engine(), c.path, c.w, c.h, c.frames);
        ASSERT_FALSE(e.ok()) << c.message;
        EXPECT_NE(e.error().find(c.message), std::string::npos) << e.error();
    }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptOnlyWhereItCanStillBeSeen) {
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowPlacement wanted;
        std::vector<DisplayArea> displays;
        bool positioned;
        int display, width, height;
    };
    // A position is kept only if its display is still there and enough of the window shows on it.
    // At 1800, 1000 just 120 by 80 pixels of a 1280 by 720 window fall on the first display, so
    // the position is dropped but the size stays. With an empty display list the wish passes
    // through unchanged, display 3 included.
    const Case cases[] = {
        {"on its display", {1280, 720, true, 100, 80, 0}, two, true, 0, 1280, 720},
        {"on the second display", {1000, 700, true, 2000, 100, 1}, two, true, 1, 1000, 700},
        {"its display is gone", {1000, 700, true, 2000, 100, 1}, {two[0]}, false, 0, 1000, 700},
        {"mostly off the screen", {1280, 720, true, 1800, 1000, 0}, two, false, 0, 1280, 720},
        {"larger than the display", {4000, 3000, false, 0, 0, 1}, two, false, 1, 1280, 1024},
        {"never placed", {800, 600, false, 0, 0, 0}, two, false, 0, 800, 600},
        {"no display known", {800, 600, true, 5000, 5000, 3}, {}, true, 3, 800, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowPlacement p = FitToDisplays(c.wanted, c.displays);
        EXPECT_EQ(p.positioned, c.positioned);
        EXPECT_EQ(p.display, c.display);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        if (c.positioned) {
            EXPECT_EQ(p.x, c.wanted.x);
            EXPECT_EQ(p.y, c.wanted.y);
        }
    }
}

TEST_F(WindowTest, SwitchingToBorderlessAndBackKeepsTheContextAndTheWindowedPlace) {
    WindowOptions o;
    o.width = 400;
    o.height = 300;
    o.positioned = true;
    o.x = 40;
    o.y = 30;
    auto made = Window::Create(o);
    ASSERT_TRUE(made.ok()) << made.error();
    Window& w = *made.value();
    GameObject& cam = engine().CreateObject("Cam");
    cam.tag = "MainCamera";
    cam.transform.SetPosition({0, 0, -3});
    cam.AddComponent<Camera>();
    auto& m = engine().CreateObject("Box").AddComponent<MeshRenderer>();
    m.emission = {1, 0, 0, 1};
    // The base colour is black, so the red in the picture has to come from the emission.
    m.color = {0, 0, 0, 1};
    auto redBox = [&]() {
        Result<Image> img = RenderToImage(engine(), 64, 64);
        if (!img) return std::string("no image: ") + img.error();
        // Byte offset of column 32, row 32, the middle of the 64 by 64 image: 2080 pixels times 4
        // is 8320.
        const std::uint8_t* px = &img.value().rgba[(32 * 64 + 32) * 4];
        return std::string(px[0] > 200 && px[1] < 40 ? "red" : "not red");
    };
    EXPECT_EQ(redBox(), "red");
    // GL programs and buffers belong to their context, so a mode switch that replaced it would
    // leave the renderer with handles to objects that are gone.
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    w.SetMode(WindowMode::Borderless);
    w.PollEvents({});
    EXPECT_EQ(w.mode(), WindowMode::Borderless);
    EXPECT_TRUE(w.fullscreen());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), context);
    EXPECT_EQ(redBox(), "red") << "the renderer's programs and meshes survive the switch";
    w.SetMode(WindowMode::Windowed);
    w.PollEvents({});
    EXPECT_EQ(w.mode(), WindowMode::Windowed);
    // The windowed size has to survive the time spent borderless, when the window may have another
    // size.
    WindowPlacement p = w.placement();
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 300);
    EXPECT_EQ(redBox(), "red");
}
