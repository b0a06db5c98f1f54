#pragma once
// HttpRequestRules: what HttpClient refuses before anything is sent, shared
// by its transports (curl on the desktop, the browser's fetch in a page).
#include <string>

namespace engine::http_rules {

// http:// or https://, in any case.
[[nodiscard]] bool hasAllowedScheme(const std::string& url);
[[nodiscard]] bool isHttps(const std::string& url);
// "Name: value" with no line break or NUL that could start a header of its own.
[[nodiscard]] bool isSafeHeader(const std::string& header);

}  // namespace engine::http_rules
