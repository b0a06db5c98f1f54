#pragma once
// CoalescedSync: hands what a flush made durable on to slower lasting
// storage (a page's save folder to the browser's IndexedDB), with at most
// one hand-over in flight. A request while one runs is remembered, and
// however many come meanwhile, exactly one more hand-over follows the one
// running once it ends; it carries everything written until then.
//
// `start` begins one hand-over and returns; whoever carries it out calls
// finished() once it is over. A hand-over that failed is not repeated on its
// own: the next request (the next flush) carries the same state and more.
// Owned by whoever made it; main thread only.
#include <cstdint>
#include <functional>

namespace engine {

class CoalescedSync {
public:
    explicit CoalescedSync(std::function<void()> start) : start_(std::move(start)) {}

    void request();
    void finished(bool succeeded);

    [[nodiscard]] bool isInFlight() const { return inFlight_; }
    // For tests and diagnostics.
    [[nodiscard]] std::uint64_t startedCount() const { return started_; }
    [[nodiscard]] std::uint64_t failedCount() const { return failed_; }

private:
    void begin();

    std::function<void()> start_;
    bool inFlight_ = false;
    bool wantedAgain_ = false;
    std::uint64_t started_ = 0;
    std::uint64_t failed_ = 0;
};

}  // namespace engine
