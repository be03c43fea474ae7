#pragma once
// A tiny HTTP server on 127.0.0.1 for tests that talk to the network without leaving the machine. It takes
// a free port, answers each request by its path from the routes given, and holds a request without an
// answer when the route says so (for timeouts and cancels). ClosedPort() gives a port nobody listens on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace hush::test {

class LoopbackServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        bool silent = false;  // read the request, never answer
    };

    explicit LoopbackServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int requests() const { return requests_; }

    // A loopback address with nothing listening: bound once to learn a free port, then closed.
    static std::string ClosedPortUrl() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            Answer(fd);
        }
    }
    void Answer(int fd) {
        std::string request;
        char buf[1024];
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<size_t>(n));
        }
        // "GET /path HTTP/1.1"; a client that went away before asking gets nothing.
        const size_t end = request.size() > 4 ? request.find(' ', 4) : std::string::npos;
        if (request.rfind("GET ", 0) != 0 || end == std::string::npos) {
            ::close(fd);
            return;
        }
        ++requests_;
        const std::string path = request.substr(4, end - 4);
        auto it = routes_.find(path);
        Route route = it == routes_.end() ? Route{404, "not here"} : it->second;
        if (route.silent) {
            held_.push_back(fd);
            return;
        }
        std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                            std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n" + route.body;
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    std::map<std::string, Route> routes_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;  // server thread only, then the destructor
    std::thread thread_;
};

}  // namespace hush::test
