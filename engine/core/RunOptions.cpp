/*
 * Turns the command line into a RunOptions in one pass from left to right, stopping at the first
 * bad option with a message in error. The two number helpers accept a text only if it is a number
 * right to its end, and parse() then checks the range. A repeated option takes its last value.
 */
#include "engine/core/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// from_chars takes no leading space or plus sign; the end check refuses "12x", and a number too
// big for long comes back as an error code.
bool parseLong(const std::string& text, long& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool parseSeconds(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // isfinite refuses "inf", "nan" and "1e999", which strtod reads to the end.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

bool RunOptions::parse(int argc, const char* const* argv, RunOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i] ? argv[i] : "";
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = arg + " needs a value";
                return false;
            }
            // Stepping i here keeps the loop from reading the value as an option of its own.
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            if (!value(text)) return false;
            if (!parseLong(text, options.frames) || options.frames < 1) {
                error = "--frames takes a whole number of at least 1, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!parseSeconds(text, options.seconds) || options.seconds <= 0) {
                error = "--seconds takes a number above 0, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
            if (options.screenshotFile.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else {
            options.rest.push_back(arg);
        }
    }
    return true;
}

}  // namespace engine
