#pragma once
// HttpClient: asynchronous HTTP and HTTPS requests (GET and POST with
// headers) whose results come back on the main thread.
//
// `send` only queues the request and returns; one worker thread runs every
// transfer (several at once; in a page, the browser's fetch does, see
// HttpClientFetch.cpp) and posts each completion to MainThreadQueue, so
// the callback runs inside a later frame's MainThreadQueue::runPending and
// never on the worker. A request never blocks a frame.
//
// Limits: only http and https URLs are fetched (redirects too, at most
// `maxRedirects`); a request that starts on https never follows a redirect to
// plain http, so nothing it fetches can be read or altered on the way; TLS
// peers are verified against the system's certificates (or the request's own);
// connecting and the whole transfer are bounded by time-outs; a body larger
// than `maxBodyBytes` is a failure, not a truncated success.
//
// A request may carry limits of its own in place of the client's, and the
// flag of an HttpCancellation: once that is cancelled the request delivers
// nothing (its transfer is abandoned within a tenth of a second or so).
//
// The singleton is created on first use. destroyInstance stops the worker:
// transfers in flight are abandoned, and no completion of any request sent
// before it ever runs afterwards, even one already posted to the queue.
// Callbacks are destroyed on the main thread (in runPending or
// destroyInstance). send and setLimits are thread-safe; destroyInstance must be
// called on the main thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;  // the whole transfer, redirects included
    std::size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 5;
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;                   // http:// or https:// only
    std::vector<std::string> headers;  // each "Name: value", without line breaks
    std::string body;                  // sent with Post only
    // This request's limits; the client's (setLimits) when empty.
    std::optional<HttpLimits> limits;
    // HttpCancellation::flag() of the waiter; null: never cancelled.
    std::shared_ptr<const std::atomic<bool>> cancellation;
    // A PEM file of the certificates that vouch for TLS peers in place of the
    // system's (a service with an authority of its own); empty: the system's.
    std::string trustedCertificates;
};

struct HttpResponse {
    // True when a whole response arrived within the limits, whatever its
    // status code; false for transport errors, time-outs, an over-limit body,
    // a refused URL or header.
    bool succeeded = false;
    long statusCode = 0;  // the HTTP status when one was received, else 0
    std::string body;     // empty unless succeeded
    std::string error;    // why it failed; empty when succeeded
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    static HttpClient& getInstance();
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Limits for requests sent from now on without limits of their own.
    void setLimits(const HttpLimits& limits);
    [[nodiscard]] HttpLimits getLimits() const;

    // Queues the request. `done` (which may be empty) receives the response on
    // the main thread; a request refused before sending (bad scheme, bad
    // header) is reported the same way, never synchronously.
    void send(HttpRequest request, Callback done);

    // A transfer and how the page hands back its end (HttpClientFetch.cpp).
    struct Transfer;
    static void deliverFinished(Transfer* finished, HttpResponse response);

private:
    HttpClient();
    ~HttpClient();
    void run();

    mutable std::mutex mutex_;
    HttpLimits limits_;
    std::vector<std::unique_ptr<Transfer>> incoming_;  // sent, not yet started
    bool stopping_ = false;
    void* multi_ = nullptr;  // the curl multi handle; the worker's alone
    // Shared with posted completions: false once the client is destroyed.
    std::shared_ptr<std::atomic<bool>> alive_;
    std::thread worker_;
};

}  // namespace engine
