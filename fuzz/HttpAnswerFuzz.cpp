// The answer to the present icon's web request, as a broken, hostile or half-dead server may send it: the
// input is the raw bytes a server on this machine writes back before it closes the connection. The icon
// asks through the game's HTTP client and must come out of every answer in one piece: the frames go on,
// the request ends, and the icon is removed exactly when the answer was a network error, with the reason
// in the log.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "fuzz/FuzzSupport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "publisher/IcoPresent.h"

using namespace hush;

namespace {

// Answers every connection with the current input: reads the request, writes the bytes, closes.
class AnswerServer {
public:
    AnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 64) != 0)
            fuzz::Broken("no loopback port to serve the answers on");
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/present";
        std::thread([this] { Serve(); }).detach();  // lives as long as the process
    }

    const std::string& url() const { return url_; }
    void SetAnswer(std::string_view bytes) {
        std::lock_guard lock(mutex_);
        answer_.assign(bytes);
    }
    int served() const { return served_; }

private:
    void Serve() {
        std::string request, answer;
        char buf[2048];
        for (;;) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            request.clear();
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
                pollfd p{fd, POLLIN, 0};
                if (::poll(&p, 1, 2000) <= 0) break;
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            {
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = ::send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            // The whole request was read, so the close is an orderly end of the answer, never a reset.
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
            ++served_;
        }
    }

    int listener_ = -1;
    std::string url_;
    std::mutex mutex_;
    std::string answer_;
    std::atomic<int> served_{0};
};

// The client follows redirects, and an answer may name any host: every "Location" header is defused, so
// no input can send a request anywhere but this machine.
void Defuse(std::string& bytes) {
    static constexpr std::string_view kWord = "location";
    for (size_t i = 0; i + kWord.size() <= bytes.size(); ++i) {
        size_t k = 0;
        while (k < kWord.size() &&
               std::tolower(static_cast<unsigned char>(bytes[i + k])) == static_cast<unsigned char>(kWord[k]))
            ++k;
        if (k == kWord.size()) bytes[i] = 'X';
    }
}

struct World {
    Engine* engine;
    AnswerServer* server;
};

// One engine and one server for the whole run, never destroyed (the client's worker outlives every input).
World& TheWorld() {
    static World world = [] {
        Application::SetDataDir(fuzz::ScratchDir() / "data");
        auto* engine = new Engine(fuzz::ScratchDir() / "assets");
        auto* server = new AnswerServer();
        IcoPresent::addressOverride = server->url();
        return World{engine, server};
    }();
    return world;
}

bool LoggedNetworkError() {
    for (const LogEntry& e : Log::Entries())
        if (e.text.rfind("网络错误: ", 0) == 0) {
            if (e.text.size() == std::string_view("网络错误: ").size()) fuzz::Broken("a network error without its reason");
            return true;
        }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    World& w = TheWorld();
    Engine& engine = *w.engine;
    std::string answer(reinterpret_cast<const char*>(data), size);
    Defuse(answer);
    w.server->SetAnswer(answer);

    GameObject& icon = engine.CreateObject("IcoPresent");
    icon.AddComponent<IcoPresent>();
    ObjectRef ref(&icon);
    HttpClient& http = HttpClient::Of(engine);
    // Frames run until the answer is in; a stuck request is a hang that libFuzzer reports.
    engine.Frame(1.0f / 60.0f);
    if (http.pending() != 1) fuzz::Broken("the icon did not ask");
    while (http.pending() > 0) {
        engine.Frame(1.0f / 60.0f);
        if (engine.mainThreadQueue().pending() == 0) std::this_thread::yield();
    }
    engine.Frame(1.0f / 60.0f);  // the removal the answer asked for
    const bool removed = !ref;
    if (removed != LoggedNetworkError()) fuzz::Broken(removed ? "the icon went without a network error" : "a network error left the icon");
    if (!removed) engine.Destroy(&icon);  // outside a frame: at once
    return 0;
}
