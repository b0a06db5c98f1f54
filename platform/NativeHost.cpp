#include "platform/NativeHost.h"

#include <cctype>

#include "platform/desktop/DesktopNativeHost.h"
#include "engine/base/SingletonRegistry.h"

namespace {

std::unique_ptr<NativeHost>& instance() {
    static std::unique_ptr<NativeHost> host;
    return host;
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

NativeHost& NativeHost::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless, DesktopNativeHost::AdStandIns::Hidden);
        engine::SingletonRegistry::add(&NativeHost::destroyInstance);
    }
    return *instance();
}

void NativeHost::install(std::unique_ptr<NativeHost> host) {
    instance() = std::move(host);
    engine::SingletonRegistry::add(&NativeHost::destroyInstance);
}

void NativeHost::destroyInstance() { instance().reset(); }

bool NativeHost::isOpenableUrl(const std::string& url) {
    // The address is printed as one line in headless runs and handed to
    // another program as one argument: whitespace or control characters
    // would let content forge either.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return false;
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (startsWithIgnoringCase(url, prefix) && url.size() > prefix.size()) return true;
    }
    return false;
}
