#pragma once
// HttpUtill: JSON requests over the engine's HTTP client, answered with a
// success flag and the parsed value.
//
// A request carries the one header "Content-Type: application/json". Its
// answer reaches `done` on the main thread in a later frame: ok is true only
// for a whole response with status 200 whose body is JSON with "result":
// "success"; the value is the parsed body, null when it is not JSON. Callers
// that follow another convention read the value and ignore the flag. An
// empty `done` drops the answer. Options may name a waiter (HttpCancellation)
// whose withdrawal silences the answer, limits and trusted certificates of
// the request's own, and that an error status counts as no answer.
// Class-level functions only; main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/io/HttpCancellation.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Json.h"

// Who waits for a request's answer, the request's own limits, and how its
// answer is read.
struct HttpUtillOptions {
    const engine::HttpCancellation* waiter = nullptr;  // none: never withdrawn
    std::optional<engine::HttpLimits> limits;          // none: the client's
    // A status outside 200-299 hands over the null value (as no answer
    // does), not whatever its body parses as.
    bool errorStatusIsNoAnswer = false;
    std::string trustedCertificates;  // engine::HttpRequest's; empty: the system's
};

class HttpUtill {
public:
    using Done = std::function<void(bool ok, engine::Json& value)>;
    using Options = HttpUtillOptions;

    // Each sends the request and returns it as sent.
    static engine::HttpRequest getRequest(std::string url, const Done& done, const Options& options = {});
    static engine::HttpRequest postRequest(std::string url, std::string body, const Done& done,
                                           const Options& options = {});
    // The response handling of `done` for a request; empty for a null request.
    [[nodiscard]] static engine::HttpClient::Callback setCallback(const engine::HttpRequest* request,
                                                                  const Done& done);
    // True when the value's "result" is the string "success".
    [[nodiscard]] static bool checkSuccess(const engine::Json& value);
    // The network-retry question on the running scene; its button runs
    // `retry` (when set) and closes it. Nothing without a running scene.
    static void showRetryDialog(std::function<void()> retry);

private:
    static engine::HttpRequest send(engine::HttpRequest request, const Done& done, const Options& options);
};
