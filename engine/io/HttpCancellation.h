#pragma once
// HttpCancellation: lets whoever waits for HTTP responses withdraw from them.
//
// The waiter owns one (typically as a member) and stamps it on each request
// it sends (HttpRequest::cancellation = token.flag()). Once cancel() runs or
// the token is destroyed, no response of those requests is delivered: a
// transfer still running is abandoned by the client's worker soon after, and
// a completion already queued for the main thread is dropped there. Destroy
// or cancel it on the main thread, where completions run, so none can be
// half-way through. Not copyable; the flag it hands out is thread-safe.
#include <atomic>
#include <memory>

namespace engine {

class HttpCancellation {
public:
    HttpCancellation();
    ~HttpCancellation();
    HttpCancellation(const HttpCancellation&) = delete;
    HttpCancellation& operator=(const HttpCancellation&) = delete;

    void cancel();
    [[nodiscard]] bool isCancelled() const;
    // The flag the requests carry; true once cancelled.
    [[nodiscard]] std::shared_ptr<const std::atomic<bool>> flag() const { return cancelled_; }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace engine
