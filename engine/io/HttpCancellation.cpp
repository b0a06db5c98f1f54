/*
 * Raises a shared one-way flag; nothing here resets it.
 */
#include "engine/io/HttpCancellation.h"

namespace engine {

HttpCancellation::HttpCancellation() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}

HttpCancellation::~HttpCancellation() {
    // Requests sharing the flag can outlive this token.
    cancel();
}

void HttpCancellation::cancel() {
    cancelled_->store(true);
}

bool HttpCancellation::isCancelled() const {
    return cancelled_->load();
}

}  // namespace engine
