/*
 * Sends real HTTP requests to a server on the loopback address and checks what the JSON helper
 * hands its callback. Answers arrive through the main-thread queue, so ask() has to run that queue
 * while it waits. The last test covers the retry dialog, which needs no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "bridge/HttpUtill.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Scene.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/DialogBase.h"

namespace {

using Server = testing_support::LoopbackHttpServer;

// What the callback was given, copied so that it can be checked after the callback has returned.
struct Answer {
    bool ok = false;
    engine::Json value;
};

// Sends through the helper and runs the main-thread queue until it answers.
std::optional<Answer> ask(const std::function<void(const HttpUtill::Done&)>& send) {
    // Stays empty until the callback runs, which tells no answer at all from an answer whose flag
    // is false.
    std::optional<Answer> answer;
    send([&](bool ok, engine::Json& value) { answer = Answer{ok, value}; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Gives up after 20 seconds, so a lost answer fails the test instead of hanging it.
    while (!answer && std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::getInstance().runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return answer;
}

class JsonRequests : public StageFixture {};

// The flag and the value are independent: status 500 with a success body gives false but still
// hands over the parsed object. Only an empty or unparsable body makes the value null, and a
// result of true is not the string "success".
TEST_F(JsonRequests, TheFlagNeedsStatus200AndResultSuccessAndTheValueIsHandedOverAnyway) {
    struct Case {
        int status;
        const char* body;
        bool ok;
        bool valueIsNull;
    };
    const Case cases[] = {
        {200, R"({"result":"success"})", true, false},
        {200, R"({"result":"ok","reason":"busy"})", false, false},
        {200, R"({"result":true})", false, false},
        {200, "", false, true},
        {200, "{not json", false, true},
        {500, R"({"result":"success"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        Server server(Server::answer(c.status, c.body));
        const auto answer =
            ask([&](const HttpUtill::Done& done) { HttpUtill::getRequest(server.url("/a"), done); });
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->ok, c.ok);
        EXPECT_EQ(answer->value.is_null(), c.valueIsNull);
    }
}

TEST_F(JsonRequests, BothRequestsCarryTheJsonContentTypeAndPostItsBody) {
    Server server(Server::answer(200, R"({"result":"success"})"));
    // ask() returns only after the answer, so the GET is received before the POST is sent and the
    // indices below are fixed.
    ASSERT_TRUE(ask([&](const HttpUtill::Done& done) { HttpUtill::getRequest(server.url("/g"), done); }));
    ASSERT_TRUE(ask(
        [&](const HttpUtill::Done& done) { HttpUtill::postRequest(server.url("/p"), R"({"a":1})", done); }));
    const auto seen = server.received();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, R"({"a":1})");
    for (const auto& request : seen)
        EXPECT_NE(request.headers.find("Content-Type: application/json"), std::string::npos);
}

TEST_F(JsonRequests, ATransportFailureReachesTheCallbackWithFalseAndNull) {
    // Nothing listens on this port, so the request fails before there is any status or body.
    const std::string closed = "http://127.0.0.1:" + std::to_string(Server::closedPort()) + "/";
    const auto answer = ask([&](const HttpUtill::Done& done) { HttpUtill::getRequest(closed, done); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->ok);
    EXPECT_TRUE(answer->value.is_null());
    EXPECT_FALSE(HttpUtill::setCallback(nullptr, nullptr)) << "no handling for a null request";
}

TEST_F(JsonRequests, TheRetryButtonRetriesAndCloses) {
    harness.runEmptyScene();
    int retries = 0;
    HttpUtill::showRetryDialog([&] { ++retries; });
    const auto dialogs = harness.findAll<exDialog::DialogBase>();
    ASSERT_EQ(dialogs.size(), 1u);
    // One tap must do both: run the callback exactly once and take the dialog away.
    tapNode(dialogs[0]->firstButton);
    EXPECT_EQ(retries, 1);
    EXPECT_TRUE(harness.findAll<exDialog::DialogBase>().empty());
}

}  // namespace
