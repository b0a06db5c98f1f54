#include "engine/io/HttpRequestRules.h"

#include <algorithm>
#include <cctype>

namespace engine::http_rules {

namespace {

std::string lowerSchemeOf(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

bool hasAllowedScheme(const std::string& url) {
    const std::string lower = lowerSchemeOf(url);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool isHttps(const std::string& url) {
    return lowerSchemeOf(url).rfind("https://", 0) == 0;
}

bool isSafeHeader(const std::string& header) {
    // A line break would let the caller's text start a header, or a request,
    // of its own.
    const bool breaks =
        std::any_of(header.begin(), header.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return !breaks && header.find(':') != std::string::npos && header.front() != ':';
}

}  // namespace engine::http_rules
