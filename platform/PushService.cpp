/*
 * Holds the single push service in a function-local pointer, built as the desktop service when
 * getInstance finds it empty.
 */
#include "platform/PushService.h"

#include "engine/base/SingletonRegistry.h"
#include "platform/desktop/DesktopPushService.h"

namespace {
std::unique_ptr<PushService>& instance() {
    static std::unique_ptr<PushService> service;
    return service;
}
}  // namespace

PushService& PushService::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<DesktopPushService>();
        engine::SingletonRegistry::add(&PushService::destroyInstance);
    }
    return *instance();
}

void PushService::install(std::unique_ptr<PushService> service) {
    instance() = std::move(service);
    engine::SingletonRegistry::add(&PushService::destroyInstance);
}

// Resetting an empty pointer does nothing, so this may run twice or before any use.
void PushService::destroyInstance() {
    instance().reset();
}
