/*
 * Saves the choice as one word and a newline, then logs the outcome.
 */
#include "platform/desktop/DesktopPushService.h"

#include <cstdio>

#include "engine/io/FileUtils.h"

void DesktopPushService::setPushNotificationDisabled(bool disabled) {
    auto& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + kFileName;
    const char* state = disabled ? "disabled" : "enabled";
    // Passing true writes "disabled". A failed write changes only the logged message; the caller
    // gets no sign of it.
    if (files.writeStringToFile(std::string(state) + "\n", path)) {
        std::fprintf(stderr, "velmira: push notifications %s (kept in %s)\n", state, path.c_str());
    } else {
        std::fprintf(stderr, "velmira: push notifications %s, but %s could not be written\n", state,
                     path.c_str());
    }
}
