#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/Offscreen.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

using namespace hush;

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Width and height from a PNG's header, or {0, 0} when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(sig, sig + 8, h)) return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

class WindowTest : public test::EngineFixture {
protected:
    void SetUp() override {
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
    const std::uint8_t* p = img.value().pixel(10, 10);
    EXPECT_NEAR(p[0], 51, 2);
    EXPECT_NEAR(p[1], 102, 2);
    EXPECT_NEAR(p[2], 153, 2);

    struct Case {
        std::string path;
        int w, h, frames;
        const char* message;
    };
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
