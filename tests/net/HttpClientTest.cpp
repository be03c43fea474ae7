/*
 * Exercises the HTTP client against a server on the same machine, checking when its callbacks run
 * and when they must not. Get returns at once, the request is worked on away from the main thread,
 * and the answer waits in the main thread's queue until a frame, or a direct Drain, delivers it.
 * Tests therefore run frames to receive an answer and hold them back to keep one waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace hush {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

class Http : public test::EngineFixture {
protected:
    // The third value on "/silent" is what makes the server leave a request hanging; the timeout
    // and cancel tests depend on it.
    Http() : server({{"/hello", {200, "hello"}}, {"/gone", {404, "no"}}, {"/silent", {200, "", true}}}) {}

    // Runs frames (with a short sleep, as a real frame takes time) until `done` or about 10 s passed;
    // returns the frames run.
    int FramesUntil(const std::function<bool()>& done) {
        int frames = 0;
        // The condition is tested before each frame, so one that already holds costs none.
        // Reaching the limit of 5000 × 2 ms also returns normally, and callers must check for
        // themselves that the answer came.
        for (; !done() && frames < 5000; ++frames) {
            engine().Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(2ms);
        }
        return frames;
    }

    LoopbackServer server;
};

TEST_F(Http, AnswersAndErrorsArriveOnTheMainThreadBetweenFrames) {
    struct Case {
        const char* name;
        std::string url;
        std::chrono::milliseconds timeout;
        HttpError error;
        long status;
        std::string body;
    };
    // A 404 counts as success with its status and body kept, while a request that got no answer
    // has status 0 and an empty body.
    const Case cases[] = {
        {"answer", server.Url("/hello"), 5000ms, HttpError::None, 200, "hello"},
        {"an error status is still an answer", server.Url("/gone"), 5000ms, HttpError::None, 404, "no"},
        {"closed port", LoopbackServer::ClosedPortUrl(), 5000ms, HttpError::Network, 0, ""},
        {"server never answers", server.Url("/silent"), 300ms, HttpError::Timeout, 0, ""},
        {"not an http address", "ftp://127.0.0.1/x", 5000ms, HttpError::Network, 0, ""},
        {"not an address at all", "::nonsense::", 5000ms, HttpError::Network, 0, ""},
    };
    HttpClient& http = HttpClient::Of(engine());
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResponse> answer;
        std::thread::id calledOn;
        bool insideFrame = false;
        http.Get(c.url, [&](const HttpResponse& r) {
            answer = r;
            calledOn = std::this_thread::get_id();
            insideFrame = engine().time().frameCount > 0;
        }, c.timeout);
        // This holds for the malformed addresses too: their error arrives through the callback in
        // a later frame, never from inside Get.
        EXPECT_FALSE(answer) << "Get must return before the answer";
        EXPECT_EQ(http.pending(), 1u);
        const int frames = FramesUntil([&] { return answer.has_value(); });
        ASSERT_TRUE(answer) << "no answer after " << frames << " frames";
        EXPECT_GE(frames, 1);
        EXPECT_TRUE(insideFrame);
        EXPECT_EQ(calledOn, mainThread);
        EXPECT_EQ(answer->error, c.error) << answer->errorText;
        // A timeout counts as a network error here as well.
        EXPECT_EQ(answer->isNetworkError(), c.error != HttpError::None);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->body, c.body);
        if (c.error != HttpError::None) {
            EXPECT_FALSE(answer->errorText.empty());
        }
        EXPECT_EQ(http.pending(), 0u);
    }
}

TEST_F(Http, FramesGoOnWhileAServerKeepsUsWaiting) {
    HttpClient& http = HttpClient::Of(engine());
    std::optional<HttpResponse> answer;
    http.Get(server.Url("/silent"), [&](const HttpResponse& r) { answer = r; }, 600ms);
    // While the request hangs, every frame returns: dozens of them run before the timeout ends it.
    const int frames = FramesUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, HttpError::Timeout);
    // With 2 ms of sleep per frame, 600 ms allow up to 300 frames; the low bound leaves room for a
    // slow machine, yet a frame that waited for the server would miss it.
    EXPECT_GT(frames, 20);
}

TEST_F(Http, ACancelledRequestNeverCallsBack) {
    HttpClient& http = HttpClient::Of(engine());
    int calls = 0;
    HttpRequestId hanging = http.Get(server.Url("/silent"), [&](const HttpResponse&) { ++calls; }, 10000ms);
    // Waits until the server has seen the request, so the cancel hits one that is really under
    // way.
    FramesUntil([&] { return server.requests() >= 1; });
    http.Cancel(hanging);
    EXPECT_EQ(http.pending(), 0u);

    // An answer already on its way when the cancel comes is dropped too.
    HttpRequestId quick = http.Get(server.Url("/hello"), [&](const HttpResponse&) { ++calls; });
    // No frame runs in this loop, so the answer reaches the queue and stays there, for 2.5 s of
    // waiting at most.
    for (int i = 0; i < 500 && engine().mainThreadQueue().pending() == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(engine().mainThreadQueue().pending(), 1u) << "the answer should be waiting for the next frame";
    http.Cancel(quick);
    http.Cancel(quick);      // twice is harmless
    http.Cancel(9999);       // and so is an unknown id
    // These frames empty the queue, which is when a cancelled answer would have called back.
    RunFrames(5);
    EXPECT_EQ(calls, 0);

    // The client still serves new requests afterwards.
    std::optional<HttpResponse> answer;
    http.Get(server.Url("/hello"), [&](const HttpResponse& r) { answer = r; });
    FramesUntil([&] { return answer.has_value(); });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "hello");
}

TEST_F(Http, AClientDestroyedWithWorkInFlightDropsItsAnswers) {
    // A queue of the test's own lets it decide when answers are delivered. It is declared outside
    // the block, like the counter, so both outlive the client.
    MainThreadQueue queue;
    int calls = 0;
    {
        HttpClient http(queue);
        http.Get(server.Url("/hello"), [&](const HttpResponse&) { ++calls; });
        http.Get(server.Url("/silent"), [&](const HttpResponse&) { ++calls; }, 10000ms);
        for (int i = 0; i < 500 && queue.pending() == 0; ++i) std::this_thread::sleep_for(5ms);
        // One answer is queued and the other request still hangs, so the destructor meets both
        // states.
        ASSERT_EQ(queue.pending(), 1u);
    }  // stops the worker without waiting for the silent server
    // The queued entry is run after its client is gone, and must not reach the callback.
    queue.Drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace hush
