/*
 * Turns a tweet into a file download in the page and reports its end through the main-thread
 * queue. The picture is read into memory, and the script copies its bytes out of the heap into a
 * blob during the call, so the buffer may go as soon as tweet returns. The blob's address is
 * released a minute after the click.
 */
#include "platform/web/WebNativeHost.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "platform/NativeHostListener.h"

namespace {

// clang-format off
EM_JS(void, velmira_offer_download, (const char* nameText, const char* typeText, const std::uint8_t* bytes,
                                     int length), {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: UTF8ToString(typeText) });
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(nameText);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on

bool endsWith(const std::string& text, const std::string& ending) {
    // The size test must come first: with a shorter text the unsigned subtraction would wrap and
    // compare would throw. For "a.jpg" and ".jpg" the comparison starts at 5 - 4 = 1.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

void WebNativeHost::tweet(const std::string& /*text*/, const std::string& imagePath) {
    const std::vector<std::uint8_t> picture = engine::FileUtils::getInstance().getDataFromFile(imagePath);
    const bool jpeg = endsWith(imagePath, ".jpg") || endsWith(imagePath, ".jpeg");
    // Success means the picture had bytes to offer, not that the player kept the file.
    const bool success = !picture.empty();
    if (success) {
        // The counter moves only for a readable picture, so a failed tweet uses up no number and
        // leaves the last name standing.
        lastDownloadName_ = "velmira-share-" + std::to_string(++downloads_) + (jpeg ? ".jpg" : ".png");
        velmira_offer_download(lastDownloadName_.c_str(), jpeg ? "image/jpeg" : "image/png", picture.data(),
                               int(picture.size()));
    }
    // As on every host, the end is heard in a later frame, never inside the call.
    engine::MainThreadQueue::getInstance().post([success] {
        // The task captures the result but not this host, and looks the listener up only when it
        // runs.
        if (NativeHostListener* listener = NativeHost::getInstance().getListener()) {
            listener->onShareEnd("twitter", success);
        }
    });
}
