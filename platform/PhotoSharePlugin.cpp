/*
 * Keeps the process-wide plugin in one function-local pointer, filled by the first getInstance
 * call or by install; either way destroyInstance is handed to SingletonRegistry for teardown.
 */
#include "platform/PhotoSharePlugin.h"

#include "engine/base/SingletonRegistry.h"
#include "platform/desktop/DesktopPhotoSharePlugin.h"

namespace {
std::unique_ptr<PhotoSharePlugin>& instance() {
    static std::unique_ptr<PhotoSharePlugin> plugin;
    return plugin;
}
}  // namespace

PhotoSharePlugin& PhotoSharePlugin::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<DesktopPhotoSharePlugin>();
        engine::SingletonRegistry::add(&PhotoSharePlugin::destroyInstance);
    }
    return *instance();
}

PhotoSharePlugin* PhotoSharePlugin::peekInstance() {
    return instance().get();
}

// After install(nullptr) the pointer is empty, so the next getInstance call builds the desktop
// plugin.
void PhotoSharePlugin::install(std::unique_ptr<PhotoSharePlugin> plugin) {
    instance() = std::move(plugin);
    engine::SingletonRegistry::add(&PhotoSharePlugin::destroyInstance);
}

void PhotoSharePlugin::destroyInstance() {
    instance().reset();
}
