/*
 * Runs HTTP GETs on one worker thread and hands each answer back on the main thread. Get stores
 * the callback in shared_ and queues a job under the mutex; Run turns jobs into libcurl transfers,
 * drives them together and posts each result to the main-thread queue. The posted step looks the
 * callback up again by id, so Cancel only has to erase it there to silence an answer already
 * queued. The callback map is touched on the main thread alone and has no lock; the mutex covers
 * the inbox, the cancel list and the stop flag.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

namespace hush {

namespace {

std::once_flag g_curlInit;

// Owned through unique_ptr because libcurl keeps raw pointers to this object and its errorBuffer,
// which must not move when the active list grows.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    std::string body;
    bool tooBig = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit itself still fits: with 4,190,000 bytes held, a chunk of 4,304 reaches 4,194,304
    // and is kept, while 4,305 is refused whole.
    if (t->body.size() + n > HttpClient::kMaxBody) {
        t->tooBig = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

// Call this before the easy handle is cleaned up, and once only, since the body is moved out. A
// 404 arrives here as CURLE_OK, so it yields status 404 and no error.
HttpResponse Finish(Transfer& t, CURLcode code) {
    HttpResponse r;
    if (code == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t.body);
        return r;
    }
    r.error = code == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Network;
    // Checked first, because libcurl itself would only report a failed write.
    if (t.tooBig) r.errorText = "the answer is longer than the client accepts";
    else r.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
    return r;
}

}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Network: return "network error";
        case HttpError::Timeout: return "timeout";
    }
    return "?";
}

HttpClient::HttpClient(MainThreadQueue& mainThread) : mainThread_(mainThread) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last: Run reads multi_ straight away.
    worker_ = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    shared_->callbacks.clear();  // answers already queued find no callback and are dropped
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    // The worker must have left Run, dropping its transfers, before the multi handle they belong
    // to is freed.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Of(Engine& engine) {
    if (HttpClient* c = engine.GetSystem<HttpClient>()) return *c;
    return engine.AddSystem(std::make_unique<HttpClient>(engine.mainThreadQueue()));
}

HttpRequestId HttpClient::Get(std::string url, Callback onDone, std::chrono::milliseconds timeout) {
    const HttpRequestId id = nextId_++;
    shared_->callbacks[id] = std::move(onDone);
    {
        std::lock_guard lock(mutex_);
        // libcurl takes a timeout of 0 as no limit, so zero and negative values become 1 ms.
        inbox_.push_back(Job{id, std::move(url), std::max(timeout, std::chrono::milliseconds(1))});
    }
    Wake();
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    // An id already answered or cancelled has no callback left, so the worker is not bothered.
    if (shared_->callbacks.erase(id) == 0) return;
    {
        std::lock_guard lock(mutex_);
        cancels_.push_back(id);
    }
    Wake();
}

void HttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void HttpClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> active;
    std::vector<Job> jobs;
    std::vector<HttpRequestId> cancels;

    auto post = [this](HttpRequestId id, HttpResponse response) {
        // Captures shared_ by value, so the step can still run after the client is destroyed.
        mainThread_.Post([shared = shared_, id, r = std::move(response)] {
            auto it = shared->callbacks.find(id);
            if (it == shared->callbacks.end()) return;  // cancelled meanwhile
            // Taken out of the map before the call, so the callback may itself start or cancel
            // requests without disturbing the entry being used.
            Callback callback = std::move(it->second);
            shared->callbacks.erase(it);
            if (callback) callback(r);
        });
    };
    auto drop = [&](std::vector<std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi, (*it)->easy);
        curl_easy_cleanup((*it)->easy);
        return active.erase(it);
    };

    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            std::swap(jobs, inbox_);
            std::swap(cancels, cancels_);
        }
        for (Job& job : jobs) {
            auto t = std::make_unique<Transfer>();
            t->id = job.id;
            t->easy = curl_easy_init();
            CURL* e = t->easy;
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            // Keeps libcurl from using signals for timeouts, which is not safe in a program with
            // several threads.
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.timeout.count()));
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            // A proxy from the environment must not stand between us and our own machine.
            curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
            if (curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) != CURLE_OK ||
                curl_multi_add_handle(multi, e) != CURLM_OK) {
                HttpResponse r;
                r.error = HttpError::Network;
                r.errorText = "not a usable address: \"" + job.url + "\"";
                // Transfer has no destructor that frees the handle, so this path does it by hand;
                // the failure is then posted like any other answer.
                curl_easy_cleanup(e);
                post(job.id, std::move(r));
                continue;
            }
            curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
            active.push_back(std::move(t));
        }
        jobs.clear();
        // Runs after the new jobs are added, so a request made and cancelled between two passes is
        // found in active and dropped.
        for (HttpRequestId id : cancels) {
            auto it = std::find_if(active.begin(), active.end(), [id](const auto& t) { return t->id == id; });
            if (it != active.end()) drop(it);
        }
        cancels.clear();

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [e = msg->easy_handle](const auto& t) { return t->easy == e; });
            if (it == active.end()) continue;
            // Result and status are read before drop, which invalidates both msg and the handle.
            post((*it)->id, Finish(**it, msg->data.result));
            drop(it);
        }
        // Sleeps until a socket is ready, a transfer timer is due, Wake is called or a second
        // passes. A Wake that comes before the poll makes it return at once, so no job waits out
        // the second.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    while (!active.empty()) drop(active.begin());
}

}  // namespace hush
