#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Both must be above 0: the run loop reads 0 as "no limit".
bool parseNumber(const std::string& text, double* value) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, *value);
    return problem == std::errc() && at == end && std::isfinite(*value) && *value > 0;
}

bool parseWhole(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, *value);
    return problem == std::errc() && at == end && *value >= 0;
}

bool parseCount(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, *value);
    return problem == std::errc() && at == end && *value > 0;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, std::string* error) {
    CommandLine options;
    auto fail = [error](const std::string& why) -> std::optional<CommandLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue = option == "--data-dir" || option == "--resources" || option == "--seconds" ||
                                option == "--frames" || option == "--screenshot" || option == "--start" ||
                                option == "--seed" || option == "--clock" || option == "--input";
        if (takesValue && i + 1 >= arguments.size()) return fail(option + " needs a value");
        const std::string value = takesValue ? arguments[++i] : "";
        if (takesValue && value.empty()) return fail(option + " needs a value");
        if (option == "--data-dir") {
            options.dataDir = value;
        } else if (option == "--resources") {
            options.resourceDir = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--seconds") {
            double seconds = 0;
            if (!parseNumber(value, &seconds)) return fail("--seconds takes a number of seconds above 0, not '" + value + "'");
            options.seconds = seconds;
        } else if (option == "--frames") {
            long frames = 0;
            if (!parseCount(value, &frames)) return fail("--frames takes a whole number above 0, not '" + value + "'");
            options.frames = frames;
        } else if (option == "--start") {
            options.startPath = value;
        } else if (option == "--input") {
            options.inputFile = value;
        } else if (option == "--seed") {
            long seed = 0;
            if (!parseWhole(value, &seed)) return fail("--seed takes a whole number of 0 or more, not '" + value + "'");
            options.seed = seed;
        } else if (option == "--clock") {
            double clock = 0;
            if (!parseNumber(value, &clock)) return fail("--clock takes seconds since the epoch above 0, not '" + value + "'");
            options.clock = clock;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--mark-first-frame") {
            options.markFirstFrame = true;
        } else if (option == "--print-save") {
            options.printSave = true;
        } else if (option == "--help" || option == "-h") {
            options.help = true;
        } else {
            return fail("unknown option '" + option + "'");
        }
    }
    if (options.seconds && options.frames) return fail("give --seconds or --frames, not both");
    return options;
}

const char* CommandLine::usage() {
    return "usage: velmira [--data-dir DIR] [--resources DIR] [--headless]\n"
           "               [--seconds S | --frames N] [--screenshot FILE] [--print-save]\n"
           "               [--start PATH] [--seed N] [--clock EPOCH] [--input FILE]\n"
           "               [--mark-first-frame]\n"
           "  --data-dir DIR     writable folder and save store (default ~/.local/share/velmira)\n"
           "  --resources DIR    content folder (default the shipped resources)\n"
           "  --headless         run without showing a window\n"
           "  --seconds S        run S seconds, then quit\n"
           "  --frames N         run N frames, then quit\n"
           "  --screenshot FILE  write the last frame as PNG before quitting\n"
           "  --print-save       print every save entry as one JSON object per line, and exit\n"
           "  --start PATH       open a stage or scenario file (json/Stage/... or\n"
           "                     json/Scenario/...) instead of the title\n"
           "  --seed N           seed the game's random source\n"
           "  --clock EPOCH      start the clock at EPOCH seconds (headless: it follows the frames)\n"
           "  --input FILE       play a script of timed events: AT tap X Y, AT text STRING, ...\n"
           "  --mark-first-frame print \"velmira: first frame\" on standard error once it is shown\n";
}

engine::RunOptions CommandLine::runOptions() const {
    engine::RunOptions run;
    run.windowTitle = "Velmira";
    run.headless = headless;
    if (headless) {
        run.windowWidth = 750;
        run.windowHeight = 1334;
    }
    run.frames = frames.value_or(0);
    run.seconds = seconds.value_or(0);
    run.screenshotFile = screenshot;
    if (markFirstFrame) {
        run.onFirstFrame = [] {
            std::fputs("velmira: first frame\n", stderr);
            std::fflush(stderr);
        };
    }
    return run;
}
