/*
 * Reads the ad settings, letting the environment override the built values, and joins them into
 * the request address.
 */
#include "bridge/NativeAdSettings.h"

#include <cstdlib>

namespace {

std::string setting(const char* name, const char* built) {
    const char* given = std::getenv(name);
    // A variable set to nothing still counts as given and replaces the built value.
    return given ? given : built;
}

}  // namespace

namespace NativeAdSettings {

std::string endpoint() {
    return setting("VELMIRA_NATIVE_AD_ENDPOINT", VELMIRA_NATIVE_AD_ENDPOINT);
}

std::string frameId() {
    return setting("VELMIRA_NATIVE_AD_FRAME_ID", VELMIRA_NATIVE_AD_FRAME_ID);
}

std::string requestUrl() {
    return endpoint() + "frameid=" + frameId();
}

std::string trustedCertificates() {
    return setting("VELMIRA_NATIVE_AD_CA_FILE", "");
}

}  // namespace NativeAdSettings
