/*
 * Tests an icon that probes a page over HTTP and leaves the scene on a network failure or after a
 * shown reward, and a three-panel policy screen that ends in the "main" scene. The probes run
 * against a loopback server, so the icon tests mix frames with short real sleeps until no request
 * is pending. The VariblesGlobal flags outlive a scene, so each fixture's destructor puts back
 * those its tests change.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "menus/SaveLoadG.h"
#include "publisher/UI_policy.h"
#include "publisher/PublisherFixture.h"
#include "state/VariblesGlobal.h"
#include "support/LoopbackServer.h"

namespace hush {
namespace {

using test::LoopbackServer;
using test::PublisherFixture;
using namespace std::chrono_literals;

class Present : public PublisherFixture {
protected:
    // The third value makes /slow hold back its answer, which the timeout and cancel tests depend
    // on.
    Present() : server({{"/probe", {200, "<html></html>"}}, {"/gone", {404, ""}}, {"/slow", {200, "", true}}}) {}
    ~Present() override {
        // Left set, these would carry over into the next test, where an icon could go for a reward
        // it never had.
        VariblesGlobal::ShowADrewad = false;
        VariblesGlobal::ADrewadShowed = 0;
    }
    void LoadIcon(const std::string& address) {
        // The address has to be set before the scene loads, since the icon asks at its start.
        IcoPresent::addressOverride = address;
        LoadPublisherScene(R"({"name": "IcoPresent", "parent": "Canvas", "rect": {}, "image": {},
            "button": {"onClick": ["IcoPresent/IcoPresent/ShowRewad"]}, "components": [{"type": "IcoPresent"}]})");
    }
    int Pending() {
        HttpClient* http = engine().GetSystem<HttpClient>();
        // A missing client counts as nothing pending, so an icon without an address needs no
        // special case.
        return http ? static_cast<int>(http->pending()) : 0;
    }
    // Frames (each a little real time apart) until the icon's request has its answer; returns how many ran.
    int FramesUntilAnswered() {
        RunFrames(1);  // the icon asks at its start, before its first frame
        int frames = 1;
        // With at least 2 ms of sleep per frame, 5000 frames allow 10 seconds or more. The cap
        // must stay longer than kTimeout, or the slow request would still be pending when the loop
        // ends.
        for (; Pending() > 0 && frames < 5000; ++frames) {
            RunFrames(1);
            std::this_thread::sleep_for(2ms);
        }
        RunFrames(1);  // a removal takes effect at the end of a frame
        // The closing frame is not counted, so an icon that asks nothing gives 1.
        return frames;
    }
    LoopbackServer server;
};

TEST_F(Present, ANetworkErrorRemovesTheIconAndAnyAnswerKeepsIt) {
    const struct {
        const char* name;
        std::string address;
        bool kept;
    } cases[] = {
        {"the page answers", server.Url("/probe"), true},
        {"an error page is still an answer", server.Url("/gone"), true},
        {"nobody listens", LoopbackServer::ClosedPortUrl(), false},
        {"not an address", "no such scheme://x", false},
        {"no address: nothing is asked", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case loads the scene anew, so an icon removed by the case before is back.
        LoadIcon(c.address);
        RunFrames(1);
        // This holds for the malformed address too: its failure is not acted on within the first
        // frame.
        EXPECT_TRUE(Shown("IcoPresent")) << "the frame never waits for the answer";
        FramesUntilAnswered();
        EXPECT_EQ(Shown("IcoPresent"), c.kept);
    }
}

TEST_F(Present, FramesGoOnWhileTheProbeIsPendingAndASilentServerTimesOut) {
    LoadIcon(server.Url("/slow"));
    const auto start = std::chrono::steady_clock::now();
    const int frames = FramesUntilAnswered();
    EXPECT_GT(frames, 60) << "frames ran all through the wait";
    // The lower bound shows that the timeout removed the icon and not an early error. The 100 ms
    // leave room for differences between the two clocks.
    EXPECT_GE(std::chrono::steady_clock::now() - start, IcoPresent::kTimeout - 100ms);
    EXPECT_FALSE(Shown("IcoPresent"));
}

TEST_F(Present, AnIconGoneBeforeItsAnswerCancelsTheRequest) {
    LoadIcon(server.Url("/slow"));
    RunFrames(2);
    EXPECT_EQ(Pending(), 1);
    LoadPublisherScene(R"({"name": "Elsewhere"})", "other");
    // No frame runs after the load, so the request has to be dropped together with the icon's
    // scene.
    EXPECT_EQ(Pending(), 0);
    // These frames would expose an answer still being delivered to the destroyed icon.
    RunFrames(5);
}

TEST_F(Present, TheIconRecordsItsClickAndGoesWhenTheRewardWasShown) {
    // With no address there is no request, so only the reward can remove the icon.
    LoadIcon("");
    RunFrames(1);
    Click("IcoPresent");
    EXPECT_TRUE(VariblesGlobal::ShowADrewad);
    // The test plays the part of whatever shows the reward; the click alone just sets ShowADrewad.
    VariblesGlobal::ADrewadShowed = 1;
    RunFrames(1);
    EXPECT_FALSE(Shown("IcoPresent"));
}

TEST_F(Present, TheAddressComesFromTheFlagThenThePreference) {
    // The fixture's empty string is itself an override, so it must be reset before the preference
    // or the default page can be seen.
    IcoPresent::addressOverride.reset();
    EXPECT_EQ(IcoPresent::Address(), IcoPresent::kProbePage);
    PlayerPrefs::SetString("PresentUrl", "https://example.org/");
    EXPECT_EQ(IcoPresent::Address(), "https://example.org/");
    IcoPresent::addressOverride = "http://127.0.0.1:9/";
    EXPECT_EQ(IcoPresent::Address(), "http://127.0.0.1:9/");
}

class Policy : public PublisherFixture {
protected:
    Policy() {
        // Both ways out of the policy screen load "main", so that scene has to exist.
        WriteScene("main", R"({"objects": [{"name": "Menu"}]})");
        Application::SetDataDir(assetsRoot() / "data");
        LoadPublisherScene(R"(
            {"name": "Policy", "components": [{"type": "UI_policy", "Panel1": "Panel1", "Panel2": "Panel2", "Panel3": "Panel3"}]},
            {"name": "Panel1", "parent": "Canvas", "rect": {}},
            {"name": "Panel2", "parent": "Canvas", "rect": {}},
            {"name": "Panel3", "parent": "Canvas", "rect": {}})", "Policy");
        RunFrames(1);
    }
    ~Policy() override { VariblesGlobal::AdmobNPA = 0; }
    // The names are joined, so comparing with "Panel1" also proves that the other two are hidden.
    std::string Panels() {
        std::string out;
        for (const char* p : {"Panel1", "Panel2", "Panel3"})
            if (Shown(p)) out += p;
        return out;
    }
    UI_policy& Screen() { return *engine().Find("Policy")->GetComponent<UI_policy>(); }
};

TEST_F(Policy, ThePanelsLeadToTheMenuEitherWay) {
    EXPECT_EQ(Panels(), "Panel1");
    Screen().btnShowParntners();
    EXPECT_EQ(Panels(), "Panel2");
    Screen().btnPanel2Back();
    EXPECT_EQ(Panels(), "Panel1");

    VariblesGlobal::AdmobNPA = 0;
    Screen().btnNo();
    EXPECT_EQ(VariblesGlobal::AdmobNPA, 1);
    // Refusing does not leave the screen yet: the save file is written and Panel3 asks for
    // agreement or a way back.
    EXPECT_EQ(Panels(), "Panel3");
    EXPECT_TRUE(std::filesystem::exists(SaveLoadG::FilePath()));
    Screen().btnPanel3Back();
    EXPECT_EQ(Panels(), "Panel1");
    Screen().btnNo();
    Screen().btnPanel3Agree();
    // The scene change takes effect in a frame, not inside the button call.
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");

    LoadPublisherScene(R"({"name": "Policy", "components": [{"type": "UI_policy", "Panel1": "Panel1", "Panel2": "Panel2", "Panel3": "Panel3"}]},
            {"name": "Panel1", "parent": "Canvas", "rect": {}}, {"name": "Panel2", "parent": "Canvas", "rect": {}},
            {"name": "Panel3", "parent": "Canvas", "rect": {}})", "Policy");
    RunFrames(1);
    Screen().btnYes();
    // btnNo set the flag to 1 above; after btnYes it must read 0.
    EXPECT_EQ(VariblesGlobal::AdmobNPA, 0);
    RunFrames(1);
    EXPECT_EQ(engine().activeSceneName(), "main");
}

TEST_F(Policy, ThePolicyPageButtonOpensNothing) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Screen().btnPolicyWeb();
    // The opener holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    Application::SetUrlOpener(nullptr);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(engine().activeSceneName(), "Policy");
}

}  // namespace
}  // namespace hush
