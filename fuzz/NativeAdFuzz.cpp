// Fuzz target: the native-ad service's answer. Any bytes as the body of a
// whole 200 response go through the JSON request handling the ad panel asks
// with, the panel size read from what it hears always lies in 1 to
// 100000 points a side, and the panel placed for it stays within the
// stage's bounds (or is refused). The rest of the panel's reading (picture, landing
// page, report) would fetch the addresses the answer names, so it is not
// driven here.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/HttpUtill.h"
#include "bridge/WebAdLayer.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Json.h"

namespace {

bool inRange(float side) {
    return side >= 1 && side <= 100'000;
}

// The bounds the stage gives on its 750-point-wide screen.
constexpr float kVisibleWidth = 750;
const engine::Rect kBounds({160, 0}, {450, 1164});

bool withinBounds(const engine::Rect& panel) {
    if (panel.size.width <= 0 || panel.size.height <= 0) return true;  // refused
    constexpr float kSlack = 0.01f;                                    // float rounding of the shrunk side
    return panel.getMinX() >= kBounds.getMinX() - kSlack && panel.getMaxX() <= kBounds.getMaxX() + kSlack &&
           panel.getMinY() >= kBounds.getMinY() &&
           panel.getMaxY() + WebAdLayer::kHeadroom <= kBounds.getMaxY() + kSlack;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    const engine::HttpRequest request;
    bool heard = false;
    const engine::HttpClient::Callback answer =
        HttpUtill::setCallback(&request, [&heard](bool, engine::Json& value) {
            heard = true;
            const engine::Size panel = WebAdLayer::sizeOf(value);
            if (!inRange(panel.width) || !inRange(panel.height)) std::abort();
            if (!withinBounds(WebAdLayer::placement(panel, kVisibleWidth, kBounds))) std::abort();
        });
    answer(response);
    if (!heard) std::abort();
    return 0;
}
