#pragma once
// ItemHoldingsHook: how the save resets reach the in-memory item holdings,
// which live in a higher layer (the stage's item manager). After a reset that
// deletes the saved holdings has committed, the holdings are read again from
// the store, so what the game shows matches what is saved.
//
// The program installs the reload once at launch as
// UpwardCalls<ItemHoldingsHook> (a test that plays the game does too).
// reload() runs it, and does nothing when none is installed. Main thread only.
#include <functional>

#include "common/UpwardCalls.h"

struct ItemHoldingsHook {
    std::function<void()> reloadHoldings;

    static void reload();
};
