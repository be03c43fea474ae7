// Counts heap allocations in steady frames of the publisher's screens. This binary replaces the global
// operator new, so it runs on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "publisher/PublisherFixture.h"
#include "support/AllocationCounter.h"
#include "support/LoopbackServer.h"

namespace hush {
namespace {

using PublisherAllocation = test::PublisherFixture;

TEST_F(PublisherAllocation, SteadyFramesOfTheScreensAllocateNothing) {
    WritePrefab("My/Textrues/12", R"({"objects": [{"name": "badge", "rect": {}, "image": {}}]})");
    WritePrefab("My/Animations/Controller/ButtonScale", R"({"objects": [{"name": "c", "animator": {"rig": "pulse"}}]})");
    test::LoopbackServer server({{"/slow", {200, "", true}}});
    IcoPresent::addressOverride = server.Url("/slow");
    UseHost("hw", 12, true);
    LoadPublisherScene(R"(
        {"name": "Greeting", "parent": "Canvas", "rect": {}, "text": {}, "components": [{"type": "LocalizationText", "key": "greeting"}]},
        {"name": "Age", "parent": "Canvas", "rect": {}, "components": [{"type": "ButtonMgr", "name": "AGE"}],
         "children": [{"name": "Text", "rect": {}, "text": {}}, {"name": "img", "rect": {}}]},
        {"name": "Lang", "parent": "Canvas", "rect": {}, "image": {}, "button": {}, "components": [{"type": "ButtonMgr", "name": "LANG"}]},
        {"name": "Present", "parent": "Canvas", "rect": {}, "image": {}, "button": {},
         "components": [{"type": "IcoPresent"}, {"type": "ButtonScaleEff"}]},
        {"name": "Counter", "parent": "Canvas", "rect": {}, "text": {}},
        {"name": "Offers", "parent": "Canvas", "rect": {}},
        {"name": "GameReward", "components": [{"type": "GameReward", "RewardProps": "Offers", "PropsNum": "Counter"}]})");
    RunFrames(120);  // starts, first texts and images, the pulse's set-up
    // The counter sees every thread: let the server take the request and the worker settle first.
    for (int i = 0; i < 400 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(server.requests(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const long before = test::AllocationCount();
    RunFrames(300);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_TRUE(Shown("Present")) << "the probe is still pending all along";
    EXPECT_EQ(TextOf("Counter"), "已找到0个道具");
}

}  // namespace
}  // namespace hush
