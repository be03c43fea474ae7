#pragma once
// HTTP GET off the frame loop. Requests run on one worker thread (libcurl's multi interface); each answer
// comes back on the main thread through the engine's main-thread queue, at the start of a frame, as one
// call of the request's callback. A frame never waits for the network: Get returns at once, and a slow or
// dead server costs nothing but the request's own timeout.
//
// Cancel (or destroying the client) guarantees that the callback of that request never runs, even when its
// answer is already on its way. Callbacks run on the main thread only, so they may touch scene objects; an
// owner that can go away before the answer cancels its request in its destroy hook.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"

namespace hush {

enum class HttpError {
    None,       // the server answered (any status, 404 included)
    Network,    // no answer: unknown host, refused connection, broken transfer, bad address
    Timeout,    // no full answer within the request's timeout
};
const char* HttpErrorName(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;          // the HTTP status when error is None
    std::string body;
    std::string errorText;    // what went wrong, for the log, when error is not None

    // A failure to reach the server at all (what the game calls a network error); an HTTP error status is not.
    bool isNetworkError() const { return error != HttpError::None; }
};

using HttpRequestId = std::uint64_t;

class HttpClient : public EngineSystem {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};
    static constexpr size_t kMaxBody = 4 * 1024 * 1024;  // a longer body ends the request as a network error

    explicit HttpClient(MainThreadQueue& mainThread);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The engine's client, made on first use.
    static HttpClient& Of(Engine& engine);

    // Starts a GET of `url` and returns at once. `onDone` runs on the main thread with the answer or the
    // error; an address that is not http or https fails the same way (Network), never at once.
    HttpRequestId Get(std::string url, Callback onDone, std::chrono::milliseconds timeout = kDefaultTimeout);
    // Main thread: the request's callback will not run; the transfer is dropped. Unknown ids are ignored.
    void Cancel(HttpRequestId id);
    // Main thread: requests whose callback has not run and was not cancelled.
    size_t pending() const { return shared_->callbacks.size(); }

private:
    struct Job {
        HttpRequestId id;
        std::string url;
        std::chrono::milliseconds timeout;
    };
    // What the queued answers need after the client is gone: the callbacks still wanted.
    struct Shared {
        std::map<HttpRequestId, Callback> callbacks;  // main thread only
    };
    void Run();
    void Wake();

    MainThreadQueue& mainThread_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    HttpRequestId nextId_ = 1;

    std::mutex mutex_;  // guards the three fields below, shared with the worker
    std::vector<Job> inbox_;
    std::vector<HttpRequestId> cancels_;
    bool stop_ = false;
    void* multi_ = nullptr;  // the worker's CURLM, kept here so Wake can reach it
    std::thread worker_;
};

}  // namespace hush
