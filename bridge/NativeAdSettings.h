#pragma once
// NativeAdSettings: where the native ad panel asks for its ads.
//
// The endpoint (everything before "frameid=", for example
// "https://host/opt/native/api/v1?") and the frame id are build settings
// (VELMIRA_NATIVE_AD_ENDPOINT and VELMIRA_NATIVE_AD_FRAME_ID in CMake); the
// environment variables of the same names override them at run time, so a
// test or a curious player can point the game at a local server. An empty
// frame id means the panel asks for nothing (the desktop build's default).
// Read on each call; thread-safe as getenv is.
#include <string>

namespace NativeAdSettings {

[[nodiscard]] std::string endpoint();
[[nodiscard]] std::string frameId();
// endpoint() + "frameid=" + frameId().
[[nodiscard]] std::string requestUrl();
// A PEM file of the certificates that vouch for the service and its pictures
// in place of the system's, from VELMIRA_NATIVE_AD_CA_FILE (a service with
// an authority of its own, or a local test server); empty: the system's.
[[nodiscard]] std::string trustedCertificates();

}  // namespace NativeAdSettings
