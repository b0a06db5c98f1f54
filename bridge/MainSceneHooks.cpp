/*
 * Asks the installed function on each call; null when it is empty.
 */
#include "bridge/MainSceneHooks.h"

MainSceneHooks* MainSceneHooks::installed() {
    const auto& sceneInPlay = UpwardCalls<MainSceneCalls>::get().sceneInPlay;
    return sceneInPlay ? sceneInPlay() : nullptr;
}
