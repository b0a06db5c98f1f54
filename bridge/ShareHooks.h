#pragma once
// ShareHooks: what a successful share reaches above the bridge - the item
// presents it earns, the stage's foreground-ad block and where the heroine
// stands (the stage share's picture is cut around her).
//
// The item manager and the stage sit above the bridge, so the app installs
// these functions once at launch as UpwardCalls<ShareHooks> (LayerMakers);
// each may be empty, and with none installed a share earns nothing, blocks
// nothing and its picture is cut in the middle. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "common/UpwardCalls.h"
#include "engine/base/Geometry.h"

struct ShareHooks {
    // A random present put into the hold list; its name, or "" when none.
    std::function<std::string()> presentRandomItem;
    // The item put into the hold list (saved); its name ("???" without one),
    // or nothing when there is no such item.
    std::function<std::optional<std::string>(int id)> presentItem;
    // Keeps the stage's interstitial from showing when the game comes back
    // from the outside app a post opens.
    std::function<void(bool block)> setBlockForegroundAd;
    // The heroine's position on the screen; nothing when she is not on a stage.
    std::function<std::optional<engine::Vec2>()> playerPosition;

    // The installed hooks (all empty before install).
    [[nodiscard]] static const ShareHooks& installed() { return UpwardCalls<ShareHooks>::get(); }
};
