/*
 * Keeps one process-wide callback in a function-local static, built on first use, which install()
 * overwrites and reload() calls.
 */
#include "common/ItemHoldingsHook.h"

#include <utility>

namespace {

std::function<void()>& installed() {
    static std::function<void()> reloadHoldings;
    return reloadHoldings;
}

}  // namespace

void ItemHoldingsHook::install(std::function<void()> reloadHoldings) { installed() = std::move(reloadHoldings); }

void ItemHoldingsHook::reload() {
    if (installed()) installed()();
}
