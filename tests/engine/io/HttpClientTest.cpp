/*
 * Runs the HTTP client against real servers on the loopback address and checks what its
 * completions report. A request goes out through send(), and its completion waits in
 * MainThreadQueue until the test thread calls runPending(); fetch() does both and returns the
 * response, while tests about delivery or cancellation drive the two steps themselves. The TLS
 * tests start the openssl tool as a child process and stop it before asserting on results, because
 * a failed ASSERT returns at once. Client and queue are singletons, so TearDown destroys them to
 * keep limits and pending completions from reaching the next test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/HttpCancellation.h"
#include "engine/io/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

using engine::HttpClient;
using engine::HttpLimits;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::MainThreadQueue;
using testing_support::LoopbackHttpServer;
using Server = LoopbackHttpServer;

namespace {

using Clock = std::chrono::steady_clock;

// C linkage makes this the process's own environment variable table, even though it is declared
// inside an unnamed namespace.
extern "C" char** environ;

// Starts a program quietly (output to /dev/null), in `folder` when one is
// given; returns its pid, or -1.
pid_t spawnQuietly(const std::vector<std::string>& arguments, const std::string& folder = "") {
    // The pointers lead into the strings of arguments, which must stay alive and unchanged until
    // the spawn call returns. The cast only satisfies the char* signature. The list must not be
    // empty, since argv[0] names the program.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Applies to the child alone, so the test process keeps its working directory. Relative names
    // the program opens are then looked up in folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // Searches PATH, and reports failure through its return value, not errno; pid only counts when
    // that value is 0.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the program to end and returns true only for a normal exit with status 0; a missing
// program, a signal or another status gives false.
bool runQuietly(const std::vector<std::string>& arguments) {
    const pid_t pid = spawnQuietly(arguments);
    int status = 0;
    // The pid test comes first because waitpid with -1 would wait for any child, not for the one
    // that failed to start.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Probes by making a real TCP connection and dropping it at once, so the server sees one short
// connection per successful probe. If no socket can be made, connect fails on -1 and the answer is
// false.
bool acceptsConnections(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

class HttpClientTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The client posts into the queue, so it goes first; completions still waiting are then
        // dropped along with the queue.
        HttpClient::destroyInstance();
        MainThreadQueue::destroyInstance();
    }
    static HttpClient& client() { return HttpClient::getInstance(); }

    // Waits until `condition` holds; the deadline only keeps a broken client
    // from hanging the suite, it is not a speed check.
    template <typename Condition>
    static bool waitFor(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(20)) {
        const auto end = Clock::now() + deadline;
        // The condition is tested before the deadline in each round, so one that already holds
        // returns without sleeping, and one that comes true during the last sleep still counts. It
        // runs about every 2 ms and may do work: fetch() runs the queue from inside it.
        while (!condition()) {
            if (Clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Sends and steps frames until the completion has run.
    static std::optional<HttpResponse> fetch(HttpRequest request) {
        // Stays empty if no completion came before the deadline, which callers check before
        // reading the response. The callback runs inside runPending on this same thread, so result
        // needs no lock.
        std::optional<HttpResponse> result;
        client().send(std::move(request), [&](const HttpResponse& response) { result = response; });
        waitFor([&] {
            MainThreadQueue::getInstance().runPending();
            return result.has_value();
        });
        return result;
    }

    static HttpRequest get(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return request;
    }
};

TEST_F(HttpClientTest, StatusAndBodyArriveOnTheMainThreadInsideRunPending) {
    LoopbackHttpServer server(Server::answer(200, "{\"result\":\"success\"}"));
    std::optional<HttpResponse> result;
    std::thread::id callbackThread;
    HttpRequest request = get(server.url("/opt/native/api/v1?frameid=_0123456789"));
    request.headers = {"Content-Type: application/json"};
    client().send(request, [&](const HttpResponse& response) {
        result = response;
        callbackThread = std::this_thread::get_id();
    });
    // Waits for the completion to be queued without running the queue; using fetch() here would
    // hide whether it could be delivered early.
    ASSERT_TRUE(waitFor([] { return MainThreadQueue::getInstance().pendingCount() > 0; }));
    EXPECT_FALSE(result.has_value()) << "nothing is delivered outside runPending";
    MainThreadQueue::getInstance().runPending();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(result->succeeded);
    EXPECT_EQ(result->statusCode, 200);
    EXPECT_EQ(result->body, "{\"result\":\"success\"}");
    EXPECT_EQ(result->error, "");

    const auto seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/opt/native/api/v1?frameid=_0123456789");
    EXPECT_NE(seen[0].headers.find("Content-Type: application/json"), std::string::npos);
}

TEST_F(HttpClientTest, PostSendsItsBodyAndAnErrorStatusStillCountsAsAResponse) {
    LoopbackHttpServer server(Server::answer(404, "not here"));
    HttpRequest request = get(server.url("/post"));
    request.method = HttpRequest::Method::Post;
    request.headers = {"Content-Type: application/json"};
    request.body = "{\"a\":1}";
    const auto result = fetch(request);
    ASSERT_TRUE(result.has_value());
    // succeeded means that a response arrived whole, not that the status was good. A 404 therefore
    // comes with succeeded true and its body, and callers have to look at statusCode themselves.
    EXPECT_TRUE(result->succeeded);
    EXPECT_EQ(result->statusCode, 404);
    EXPECT_EQ(result->body, "not here");
    const auto seen = server.received();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, "{\"a\":1}");
}

TEST_F(HttpClientTest, ABodyExactlyAtTheLimitIsWhole) {
    HttpLimits limits;
    // The limit is inclusive: a body of 16384 bytes passes under a limit of 16384. This server
    // ends the body by closing, so the client has to count bytes as they arrive.
    limits.maxBodyBytes = 16 * 1024;
    client().setLimits(limits);
    LoopbackHttpServer server(Server::answerUntilClose(std::string(16 * 1024, 'b')));
    const auto result = fetch(get(server.url()));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeeded) << result->error;
    EXPECT_EQ(result->body.size(), 16u * 1024);
}

TEST_F(HttpClientTest, RedirectsBetweenWebAddressesAreFollowed) {
    LoopbackHttpServer target(Server::answer(200, "image bytes"));
    // The target is built first because its address, port included, goes into the redirect.
    LoopbackHttpServer redirect(Server::redirectTo(target.url("/img.png")));
    const auto result = fetch(get(redirect.url("/ad")));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->succeeded) << result->error;
    EXPECT_EQ(result->body, "image bytes");
}

// Every way a request can fail must reach the callback as a failure, never as
// a success with a partial or empty body.
TEST_F(HttpClientTest, FailuresAreReportedAsFailures) {
    struct Case {
        const char* name;
        std::optional<LoopbackHttpServer::Reply> reply;  // none: no server
        // Gets the server's address, or an empty string when the row has no server, and builds the
        // request to send.
        std::function<HttpRequest(const std::string& serverUrl)> request;
        // Checked only for rows that have a server; it tells a request refused beforehand from one
        // that failed after contact.
        bool serverMustNotBeContacted;
        const char* errorMentions;
    };
    const std::string big(64 * 1024, 'x');
    const Case cases[] = {
        {"time-out", Server::silence(), [](const std::string& url) { return get(url); }, false, "timed out"},
        {"over-limit body with a length", Server::answer(200, big),
         [](const std::string& url) { return get(url); }, false, "larger than the limit"},
        {"over-limit body without a length", Server::answerUntilClose(big),
         [](const std::string& url) { return get(url); }, false, "larger than the limit"},
        {"refused connection", std::nullopt,
         [](const std::string&) {
             return get("http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/");
         },
         true, "connect"},
        {"file URL", std::nullopt, [](const std::string&) { return get("file:///etc/hostname"); }, true,
         "only http and https"},
        {"ftp URL", Server::answer(200, "ok"),
         [](const std::string& url) { return get("ftp" + url.substr(4)); }, true, "only http and https"},
        {"redirect to a file", Server::redirectTo("file:///etc/hostname"),
         [](const std::string& url) { return get(url); }, false, "file"},
        {"header with a line break", Server::answer(200, "ok"),
         [](const std::string& url) {
             // The line break would turn one header into two on the wire, so the request must be
             // refused before it is sent.
             HttpRequest request = get(url);
             request.headers = {"X-Name: a\r\nX-Injected: b"};
             return request;
         },
         true, "invalid header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the silent server should ever reach the time-out; the other
        // rows get time enough on a loaded machine to fail for their own reason.
        HttpLimits limits;
        // Both values lie below the 20 seconds fetch() waits, so a time-out reaches the callback
        // before the test gives up. Rows without a reply take the 10 seconds.
        limits.totalTimeoutMs = c.reply && c.reply->neverAnswer ? 300 : 10'000;
        limits.maxBodyBytes = 16 * 1024;
        // One client serves all rows, so the limits are set again in each round.
        client().setLimits(limits);
        std::unique_ptr<LoopbackHttpServer> server;
        if (c.reply) server = std::make_unique<LoopbackHttpServer>(*c.reply);
        const auto result = fetch(c.request(server ? server->url("/x") : ""));
        ASSERT_TRUE(result.has_value()) << "no completion";
        EXPECT_FALSE(result->succeeded);
        // Holds for the over-limit rows too: the part received before the limit was hit is not
        // handed over.
        EXPECT_EQ(result->body, "");
        EXPECT_NE(result->error.find(c.errorMentions), std::string::npos) << result->error;
        if (server && c.serverMustNotBeContacted) {
            EXPECT_TRUE(server->received().empty());
        }
    }
}

// An HTTPS server whose certificate no authority signed must be refused. The
// server is the openssl tool (installed with ca-certificates).
TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    testing_support::TempDir dir;
    const std::string key = dir.path() + "key.pem", cert = dir.path() + "cert.pem";
    // The certificate is signed with its own key, so no authority vouches for it. -nodes leaves
    // the key unencrypted, as the server's input is /dev/null and it could not read a passphrase.
    if (!runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                     "-subj", "/CN=127.0.0.1", "-days", "1"})) {
        GTEST_SKIP() << "the openssl tool is not available";
    }
    // A port nobody listens on, which the server then takes for itself.
    const int port = Server::closedPort();
    const pid_t server = spawnQuietly({"openssl", "s_server", "-accept", std::to_string(port), "-cert", cert,
                                       "-key", key, "-www", "-quiet"});
    ASSERT_GT(server, 0);
    // The spawn returns before the server listens; without this wait the fetch could fail as a
    // refused connection and say nothing about certificates.
    const bool listening = waitFor([&] { return acceptsConnections(port); });
    std::optional<HttpResponse> result;
    if (listening) result = fetch(get("https://127.0.0.1:" + std::to_string(port) + "/"));
    // Stopped and reaped before the assertions, since a failing ASSERT would return and leave the
    // child running.
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(listening) << "the TLS server did not start";
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->succeeded);
    // Asks for the reason, because a connection that failed for some other cause would also have
    // succeeded false.
    EXPECT_NE(result->error.find("certificate"), std::string::npos) << result->error;
}

// A TLS server of our own (the openssl tool serving canned responses from
// files), trusted through the request's own certificates: a redirect from it
// to another https page is followed, one down to plain http is refused
// before anything is asked of the plain server.
TEST_F(HttpClientTest, AnHttpsRequestFollowsNoRedirectDownToHttp) {
    testing_support::TempDir dir;
    const std::string key = dir.path() + "key.pem", cert = dir.path() + "cert.pem";
    // The address is also entered as a subject alternative name, so that the certificate matches
    // the host in the URL once it is trusted.
    if (!runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                     "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "1"})) {
        GTEST_SKIP() << "the openssl tool is not available";
    }
    LoopbackHttpServer plain(Server::answer(200, "in the clear"));
    const int port = Server::closedPort();
    const std::string secure = "https://127.0.0.1:" + std::to_string(port);
    // With -HTTP the server sends a file's content as the complete response, so each file holds
    // its own status line and headers. The file name is the URL path: "up" answers /up.
    const auto canned = [&](const std::string& name, const std::string& response) {
        dir.write(name, response);
    };
    canned("page", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nover tls");
    canned("up", "HTTP/1.0 302 Found\r\nLocation: " + secure + "/page\r\n\r\n");
    canned("down", "HTTP/1.0 302 Found\r\nLocation: " + plain.url("/x") + "\r\n\r\n");
    // Started in the temporary folder because it looks the canned files up in its working
    // directory; key and certificate are given by absolute path.
    const pid_t server = spawnQuietly({"openssl", "s_server", "-accept", std::to_string(port), "-cert", cert,
                                       "-key", key, "-HTTP", "-quiet"},
                                      dir.path());
    ASSERT_GT(server, 0);
    const bool listening = waitFor([&] { return acceptsConnections(port); });
    std::optional<HttpResponse> page, up, down;
    if (listening) {
        const auto trusted = [&](const std::string& path) {
            HttpRequest request = get(secure + path);
            // Trust is given per request; the self-signed certificate serves as its own authority.
            // Without it, these requests would be refused like the one in the test above.
            request.trustedCertificates = cert;
            return request;
        };
        // The plain page and the https redirect are controls: they show that server and trust
        // work, so the failure of the third request comes from its redirect to http.
        page = fetch(trusted("/page"));
        up = fetch(trusted("/up"));
        down = fetch(trusted("/down"));
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(listening) << "the TLS server did not start";
    ASSERT_TRUE(page && up && down);
    EXPECT_TRUE(page->succeeded) << page->error;
    EXPECT_EQ(page->body, "over tls");
    EXPECT_TRUE(up->succeeded) << up->error;
    EXPECT_EQ(up->body, "over tls");
    EXPECT_FALSE(down->succeeded);
    EXPECT_EQ(down->body, "");
    EXPECT_NE(down->error.find("redirect"), std::string::npos) << down->error;
    EXPECT_TRUE(plain.received().empty()) << "the plain server was asked";
}

TEST_F(HttpClientTest, DestroyDropsEveryCompletionAndReleasesCallbacks) {
    LoopbackHttpServer quick(Server::answer(200, "fast"));
    LoopbackHttpServer silent(Server::silence());
    // Counts live callbacks: the test holds one reference and each callback not yet released holds
    // another through its captured copy.
    auto token = std::make_shared<int>(0);
    bool ran = false;
    client().send(get(quick.url()), [&ran, token](const HttpResponse&) { ran = true; });
    // Waiting here and after the next send pins down the state before the destroy: the first
    // completion is queued but not run, and the second request has reached its server with no
    // answer coming.
    ASSERT_TRUE(waitFor([] { return MainThreadQueue::getInstance().pendingCount() > 0; }));
    client().send(get(silent.url()), [&ran, token](const HttpResponse&) { ran = true; });
    ASSERT_TRUE(waitFor([&] { return !silent.received().empty(); }));

    HttpClient::destroyInstance();  // one completion posted, one transfer in flight
    EXPECT_EQ(token.use_count(), 2) << "the in-flight callback is gone; the posted one waits in the queue";
    // The posted entry still runs, but must neither call the callback nor keep it: the count falls
    // from 2 to 1.
    MainThreadQueue::getInstance().runPending();
    EXPECT_FALSE(ran);
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(HttpClientTest, AWithdrawnWaiterHearsNothingWhetherTheTransferRunsOrIsQueued) {
    LoopbackHttpServer quick(Server::answer(200, "fast"));
    LoopbackHttpServer silent(Server::silence());
    auto token = std::make_shared<int>(0);
    bool ran = false;
    {
        // Both requests share this object's flag, so its end at the closing brace withdraws the
        // two together.
        engine::HttpCancellation waiter;
        HttpRequest queued = get(quick.url());
        queued.cancellation = waiter.flag();
        client().send(queued, [&ran, token](const HttpResponse&) { ran = true; });
        ASSERT_TRUE(waitFor([] { return MainThreadQueue::getInstance().pendingCount() > 0; }));
        HttpRequest running = get(silent.url());
        running.cancellation = waiter.flag();
        client().send(running, [&ran, token](const HttpResponse&) { ran = true; });
        ASSERT_TRUE(waitFor([&] { return !silent.received().empty(); }));
    }  // the waiter goes: one completion posted, one transfer in flight
    // The worker lets go of the silent transfer by itself; its callback is
    // released on this thread, in runPending.
    ASSERT_TRUE(waitFor([] { return MainThreadQueue::getInstance().pendingCount() >= 2; }));
    // The test's own reference plus two callbacks: withdrawing alone releases nothing, even for
    // the transfer that was abandoned. Only runPending brings the count down to 1, so captured
    // objects are destroyed on the main thread.
    EXPECT_EQ(token.use_count(), 3);
    MainThreadQueue::getInstance().runPending();
    EXPECT_FALSE(ran);
    EXPECT_EQ(token.use_count(), 1);

    // The client itself goes on serving others.
    const auto after = fetch(get(quick.url()));
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->succeeded);
}

TEST_F(HttpClientTest, ARequestsOwnLimitsReplaceTheClientsForItAlone) {
    LoopbackHttpServer quick(Server::answer(200, "12345"));
    LoopbackHttpServer silent(Server::silence());
    HttpLimits tight;
    // One byte less than the quick server's five-byte body, so the same answer fails here and
    // passes in the last request, which uses the client's limits.
    tight.maxBodyBytes = 4;
    tight.totalTimeoutMs = 300;

    HttpRequest small = get(quick.url());
    small.limits = tight;
    const auto over = fetch(small);
    ASSERT_TRUE(over.has_value());
    EXPECT_FALSE(over->succeeded);
    EXPECT_EQ(over->error, "response body larger than the limit");

    // The silent server never answers, so only the request's own 300 ms can end this one with a
    // time-out that soon.
    HttpRequest impatient = get(silent.url());
    impatient.limits = tight;
    const auto late = fetch(impatient);
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->error, "timed out");

    const auto plain = fetch(get(quick.url()));
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(plain->succeeded) << "the client's own limits are untouched";
    // Compared with a freshly built HttpLimits, because this test never calls setLimits and the
    // client should still have its defaults.
    EXPECT_EQ(client().getLimits().maxBodyBytes, HttpLimits().maxBodyBytes);
}

}  // namespace
