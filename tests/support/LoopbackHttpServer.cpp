/*
 * Accepts loopback connections on a background thread, reads one request from each, records it and
 * sends back the fixed reply. Control runs from serve, which waits for a connection, to answer,
 * which handles it to the end before the next is accepted. The test's thread and the server's
 * thread share the list of requests under a mutex and the stop flag as an atomic; the reply is
 * const and needs no lock.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Binding to port 0 lets the system pick a free port, so servers running side by side do not
// collide. getsockname then reads the chosen number back, in network byte order until ntohs turns
// it round.
int boundLoopbackSocket(int* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("bind failed");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    *port = ntohs(address.sin_port);
    return fd;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    // send may take only part of the data, so the loop goes on from the first unsent byte.
    while (sent < data.size()) {
        // MSG_NOSIGNAL: a client that hangs up early must not kill the test.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += std::size_t(n);
    }
    return true;
}

std::string reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = boundLoopbackSocket(&port_);
    // Listening starts before the thread does, so a client can connect as soon as the constructor
    // returns: the system queues it until accept.
    if (listen(listener_, 16) != 0) throw std::runtime_error("listen failed");
    thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The flag must come before the join, or the thread would never end, and the listener is
    // closed last because the thread uses it until then.
    stopping_ = true;
    thread_.join();
    close(listener_);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
    // Returns a copy made under the lock, so the caller can walk it while further requests arrive.
    std::lock_guard lock(mutex_);
    return received_;
}

int LoopbackHttpServer::closedPort() {
    int port = 0;
    const int fd = boundLoopbackSocket(&port);
    close(fd);  // bound but never listening: connections are refused
    return port;
}

void LoopbackHttpServer::serve() {
    while (!stopping_) {
        pollfd ready{listener_, POLLIN, 0};
        // The wait ends after 20 ms at the latest, so the stop flag is seen even when no client
        // comes. The same short wait is used in both loops of answer.
        if (poll(&ready, 1, 20) <= 0) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        close(connection);
    }
}

void LoopbackHttpServer::answer(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t expectedBody = 0;
    while (!stopping_) {
        // The 4 is the length of the blank-line mark that ends the headers. With the mark at 60
        // and a body of 5 bytes, reading stops once 69 bytes are in; without a length header the
        // body counts as empty.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + expectedBody) break;
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0) continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, std::size_t(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string head = data.substr(0, headerEnd);
            for (const char* name : {"Content-Length: ", "content-length: "}) {
                // Both spellings of the name, with colon and space, are 16 characters long, and
                // stoul stops at the line break after the digits.
                if (const auto at = head.find(name); at != std::string::npos)
                    expectedBody = std::stoul(head.substr(at + 16));
            }
        }
    }
    if (headerEnd == std::string::npos) return;
    Received request;
    const std::string head = data.substr(0, headerEnd);
    const auto firstSpace = head.find(' ');
    const auto secondSpace = head.find(' ', firstSpace + 1);
    request.method = head.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    request.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    request.headers = head.substr(head.find("\r\n") + 2);
    request.body = data.substr(headerEnd + 4, expectedBody);
    {
        // Recorded before any reply goes out, so a client that has its answer will find its
        // request in received().
        std::lock_guard lock(mutex_);
        received_.push_back(request);
    }
    if (reply_.neverAnswer) {
        while (!stopping_) {
            pollfd ready{connection, POLLIN, 0};
            if (poll(&ready, 1, 20) > 0 && recv(connection, buffer, sizeof buffer, 0) <= 0)
                return;  // client gave up
        }
        return;
    }
    std::string response =
        "HTTP/1.1 " + std::to_string(reply_.status) + " " + reasonFor(reply_.status) + "\r\n";
    for (const std::string& header : reply_.headers) response += header + "\r\n";
    if (reply_.sendContentLength)
        response += "Content-Length: " + std::to_string(reply_.body.size()) + "\r\n";
    response += "Connection: close\r\n\r\n";
    sendAll(connection, response + reply_.body);
}

}  // namespace testing_support
