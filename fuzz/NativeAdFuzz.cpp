// Fuzz target: the native-ad service's answer. Any bytes as the body of a
// whole 200 response go through the JSON request handling the ad panel asks
// with, and the panel size read from what it hears always lies in 1 to
// 100000 points a side. The rest of the panel's reading (picture, landing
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

bool inRange(float side) { return side >= 1 && side <= 100'000; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    const engine::HttpRequest request;
    bool heard = false;
    const engine::HttpClient::Callback answer = HttpUtill::setCallback(&request, [&heard](bool, engine::Json& value) {
        heard = true;
        const engine::Size panel = WebAdLayer::sizeOf(value);
        if (!inRange(panel.width) || !inRange(panel.height)) std::abort();
    });
    answer(response);
    if (!heard) std::abort();
    return 0;
}
