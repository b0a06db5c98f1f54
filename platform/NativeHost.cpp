#include "platform/NativeHost.h"

#include <cctype>

#include "engine/base/SingletonRegistry.h"
#include "platform/desktop/DesktopNativeHost.h"

namespace {

std::unique_ptr<NativeHost>& instance() {
    static std::unique_ptr<NativeHost> host;
    return host;
}

// Only the text is lowered, so the prefix must already be in lower case. The length test comes
// first so that text[i] stays in range.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The length of the invisible control character that starts `text` at `at`
// (as UTF-8), 0 when there is none: ASCII and C1 controls, the line and
// paragraph separators, and the bidirectional marks, embeddings, overrides
// and isolates, which make the address shown read other than the one opened.
std::size_t controlCharacterAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const unsigned first = byte(0);
    if (first <= ' ' || first == 0x7f) return 1;
    if (first == 0xc2 && byte(1) >= 0x80 && byte(1) <= 0x9f) return 2;  // U+0080-U+009F
    if (first == 0xd8 && byte(1) == 0x9c) return 2;                     // U+061C arabic letter mark
    if (first != 0xe2) return 0;
    const unsigned second = byte(1), third = byte(2);
    if (second == 0x80 && (third == 0x8e || third == 0x8f)) return 3;  // U+200E, U+200F marks
    if (second == 0x80 && third >= 0xa8 && third <= 0xae) return 3;    // U+2028-U+202E
    if (second == 0x81 && third >= 0xa6 && third <= 0xa9) return 3;    // U+2066-U+2069 isolates
    return 0;
}

}  // namespace

NativeHost& NativeHost::getInstance() {
    if (!instance()) {
        instance() = std::make_unique<DesktopNativeHost>(DesktopNativeHost::Mode::Headless,
                                                         DesktopNativeHost::AdStandIns::Hidden);
        engine::SingletonRegistry::add(&NativeHost::destroyInstance);
    }
    return *instance();
}

void NativeHost::install(std::unique_ptr<NativeHost> host) {
    instance() = std::move(host);
    engine::SingletonRegistry::add(&NativeHost::destroyInstance);
}

void NativeHost::destroyInstance() {
    instance().reset();
}

bool NativeHost::isOpenableUrl(const std::string& url) {
    // The address is printed as one line in headless runs and handed to
    // another program as one argument: whitespace or control characters
    // would let content forge either, or show one address and open another.
    for (std::size_t at = 0; at < url.size(); ++at) {
        if (controlCharacterAt(url, at) > 0) return false;
    }
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (startsWithIgnoringCase(url, prefix) && url.size() > prefix.size()) return true;
    }
    return false;
}
