/*
 * Starts the Python ad server as a child process and talks to it over two pipes and a loopback
 * socket. The constructor blocks until the child has printed its port, stats() fetches its
 * counters with a plain HTTP request, and the destructor stops and reaps it. When the start fails,
 * port_ stays 0 and started() is false.
 */
#include "tests/bridge/NativeAdServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

NativeAdServer::NativeAdServer(Tls tls) {
    if (tls == Tls::On) tls_ = std::make_unique<testing_support::TempDir>();
    int toServer[2];
    int fromServer[2];
    if (pipe(toServer) != 0) return;
    if (pipe(fromServer) != 0) {
        close(toServer[0]);
        close(toServer[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    // The child must not keep the writing end of its own input, or it would never see that input
    // end when the test process dies.
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    std::string script = std::string(VELMIRA_SOURCE_DIR) + "/tools/native-ad-server/native_ad_server.py";
    char python[] = "python3";
    char tlsFlag[] = "--tls-dir";
    std::string tlsFolder = tls_ ? tls_->path() : "";
    // Without TLS the third entry is null and ends the list there, so the folder after it is not
    // passed.
    char* argv[] = {python, script.data(), tls_ ? tlsFlag : nullptr, tlsFolder.data(), nullptr};
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the child's ends closed here, the read below gets end of file if the child dies early,
    // where it would otherwise wait for ever.
    close(toServer[0]);
    close(fromServer[1]);
    input_ = toServer[1];
    if (spawned != 0) {
        pid_ = -1;
        close(fromServer[0]);
        return;
    }
    // The first line is the port (then the TLS port, which the ads name).
    std::string line;
    // Read byte by byte up to the newline. If the child ends without a line, atoi turns the empty
    // string into 0.
    char c = 0;
    while (read(fromServer[0], &c, 1) == 1 && c != '\n') line += c;
    close(fromServer[0]);
    port_ = std::atoi(line.c_str());
}

NativeAdServer::~NativeAdServer() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
        // The wait after the signal reaps the child, so no zombie is left between tests.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// Ends in "&" so that the caller can append "frameid=". A delay of 0.5 adds "delay=0.500000&", and
// zero adds nothing.
std::string NativeAdServer::endpoint(const std::string& mode, double delaySeconds) const {
    std::string url = base() + "/opt/native/api/v1?mode=" + mode + "&";
    if (delaySeconds > 0) url += "delay=" + std::to_string(delaySeconds) + "&";
    return url;
}

engine::Json NativeAdServer::stats() const {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port_));
    std::string response;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // Asking for the connection to be closed is what ends the read loop below, which runs
        // until end of file.
        const std::string request = "GET /stats HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        if (write(fd, request.data(), request.size()) == ssize_t(request.size())) {
            char buffer[4096];
            ssize_t got = 0;
            while ((got = read(fd, buffer, sizeof buffer)) > 0) response.append(buffer, size_t(got));
        }
    }
    close(fd);
    // The body starts after the blank line, four characters on. No blank line, as after a failed
    // connection, gives null.
    const auto bodyAt = response.find("\r\n\r\n");
    return bodyAt == std::string::npos ? engine::Json() : engine::Json::parse(response.substr(bodyAt + 4));
}
