/*
 * Keeps one set of hooks in a function-local static, empty until install replaces the whole set.
 */
#include "bridge/ShareHooks.h"

namespace {

ShareHooks& current() {
    static ShareHooks hooks;
    return hooks;
}

}  // namespace

const ShareHooks& ShareHooks::installed() { return current(); }

void ShareHooks::install(ShareHooks hooks) { current() = std::move(hooks); }
