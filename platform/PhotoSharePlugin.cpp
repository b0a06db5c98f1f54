#include "platform/PhotoSharePlugin.h"

#include "platform/desktop/DesktopPhotoSharePlugin.h"

namespace {
std::unique_ptr<PhotoSharePlugin>& instance() {
    static std::unique_ptr<PhotoSharePlugin> plugin;
    return plugin;
}
}  // namespace

PhotoSharePlugin& PhotoSharePlugin::getInstance() {
    if (!instance()) instance() = std::make_unique<DesktopPhotoSharePlugin>();
    return *instance();
}

void PhotoSharePlugin::install(std::unique_ptr<PhotoSharePlugin> plugin) { instance() = std::move(plugin); }

void PhotoSharePlugin::destroyInstance() { instance().reset(); }
