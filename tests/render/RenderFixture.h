#pragma once
// Off-screen renders of tiny scenes, checked by coarse pixel facts. Needs a display (the suite runs
// under xvfb-run); without one the render tests are skipped, with a display a failure to render fails.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Offscreen.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "support/EngineFixture.h"

namespace hush::test {

struct Rgb {
    int r, g, b;
};

class RenderFixture : public EngineFixture {
protected:
    RenderFixture() {
        RegisterRenderComponents();
        ui::RegisterUiComponents();
    }

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    }

    // Renders the loaded scene at w × h; fails the test when it cannot.
    Image Render(int w = 96, int h = 64) {
        Result<Image> img = RenderToImage(engine(), w, h);
        EXPECT_TRUE(img.ok()) << img.error();
        return img.ok() ? img.value() : Image{};
    }

    static Rgb At(const Image& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static Rgb Centre(const Image& img) { return At(img, img.width / 2, img.height / 2); }
    // Mean colour of a rectangle of pixels.
    static Rgb Mean(const Image& img, int x0, int y0, int x1, int y1) {
        long r = 0, g = 0, b = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = img.pixel(x, y);
                r += p[0];
                g += p[1];
                b += p[2];
                ++n;
            }
        if (n == 0) return {0, 0, 0};
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    static int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }
};

inline std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

}  // namespace hush::test
