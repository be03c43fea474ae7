// Counts heap allocations while frames of a lit scene with text and an interface are rendered. This
// binary replaces the global operator new, so it runs on its own.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/EventSystem.h"
#include "render/RenderFixture.h"
#include "support/AllocationCounter.h"

namespace hush::test {
namespace {

using RenderAllocation = RenderFixture;

TEST_F(RenderAllocation, SteadyRenderedFramesAllocateNothing) {
    ui::EventSystem::Of(engine());
    LoadScene(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 1, -4], "camera": {}},
      {"name": "HandCam", "position": [0, 1, -4], "camera": {"depth": 1, "clearFlags": "depth"}},
      {"name": "Env", "renderSettings": {"ambientColor": [0.1, 0.1, 0.1], "fog": "linear", "fogEnd": 20}},
      {"name": "Floor", "scale": [10, 0.2, 10], "mesh": {"texture": "wood"}},
      {"name": "Box", "position": [0, 0.6, 0], "mesh": {"texture": "brick", "color": [1, 0.5, 0.5]}},
      {"name": "Ball", "position": [1.5, 0.6, 0], "mesh": {"primitive": "sphere", "color": [0.5, 0.5, 1]}},
      {"name": "Glass", "position": [-1.5, 0.6, 0], "mesh": {"primitive": "quad", "color": [1, 1, 1, 0.4]}},
      {"name": "Lamp", "position": [0, 2, -1], "light": {"range": 6}},
      {"name": "Spot", "position": [1, 2, -1], "rotation": [60, 0, 0], "light": {"type": "spot", "range": 6}},
      {"name": "Sign", "position": [0, 1.6, 0], "textMesh": {"text": "EXIT", "characterSize": 0.1}},
      {"name": "Canvas", "canvas": {}},
      {"name": "Label", "parent": "Canvas", "rect": {"sizeDelta": [300, 60]}, "text": {"text": "Hush"}}
    ]})");
    Render(320, 180);  // a context and the renderer's programs
    auto target = RenderTarget::Create(320, 180);
    ASSERT_TRUE(target.ok()) << target.error();
    RenderSystem& rs = RenderSystem::Of(engine());
    rs.SetTarget(target.value().get());
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        rs.renderScale = scale;
        RunFrames(5);  // textures, glyphs and the scaled target made
        long before = AllocationCount();
        for (int i = 0; i < 30; ++i) {
            Get("Ball").transform.SetPosition({1.5f, 0.6f + 0.01f * static_cast<float>(i), 0});
            RunFrames(1);
        }
        EXPECT_EQ(AllocationCount() - before, 0);
        EXPECT_GT(rs.stats().drawCalls, 4) << "frames were drawn";
    }
    rs.SetTarget(nullptr);
}

}  // namespace
}  // namespace hush::test
