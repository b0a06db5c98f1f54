#pragma once
// LoopbackHttpServer: a tiny HTTP/1.1 server on 127.0.0.1 for tests, run by a
// thread of its own. It answers every request with the same canned reply (or
// never answers) and records what it received. One connection at a time;
// every reply closes the connection. Stopped and joined by the destructor.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // extra header lines, "Name: value"
        bool sendContentLength = true;     // false: the body ends when the connection closes
        bool neverAnswer = false;          // read the request, then hold the connection open
    };
    static Reply answer(int status, std::string body) {
        Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    static Reply answerUntilClose(std::string body) {
        Reply reply = answer(200, std::move(body));
        reply.sendContentLength = false;
        return reply;
    }
    static Reply redirectTo(const std::string& location) {
        Reply reply = answer(302, "");
        reply.headers = {"Location: " + location};
        return reply;
    }
    static Reply silence() {
        Reply reply;
        reply.neverAnswer = true;
        return reply;
    }

    struct Received {
        std::string method;
        std::string target;
        std::string headers;  // the raw header block
        std::string body;
    };

    explicit LoopbackHttpServer(Reply reply);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    [[nodiscard]] std::string url(const std::string& path = "/") const;
    [[nodiscard]] std::vector<Received> received() const;

    // A loopback port on which nothing listens, so connecting is refused.
    [[nodiscard]] static int closedPort();

private:
    void serve();
    void answer(int connection);

    const Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace testing_support
