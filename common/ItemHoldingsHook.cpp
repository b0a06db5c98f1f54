/*
 * Looks up the installed reload on each call, so a later install takes effect.
 */
#include "common/ItemHoldingsHook.h"

void ItemHoldingsHook::reload() {
    if (const auto& reloadHoldings = UpwardCalls<ItemHoldingsHook>::get().reloadHoldings) reloadHoldings();
}
