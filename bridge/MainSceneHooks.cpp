/*
 * Keeps one unowned pointer to the hooks that the bridge calls.
 */
#include "bridge/MainSceneHooks.h"

namespace {

MainSceneHooks* current = nullptr;

}  // namespace

MainSceneHooks* MainSceneHooks::installed() { return current; }

void MainSceneHooks::install(MainSceneHooks* hooks) { current = hooks; }

void MainSceneHooks::uninstall(MainSceneHooks* hooks) {
    // A scene that goes after its successor was installed leaves the successor's hooks in place.
    if (current == hooks) current = nullptr;
}
