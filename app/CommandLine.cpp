/*
 * Turns the program's argument list into a checked CommandLine, and that into the engine's run
 * settings. Parsing walks the arguments once, filling fields and stopping at the first bad one.
 * Rules between options wait until the whole list is read, so the order in which options are given
 * does not matter to them. Last, an autoplay run gets its route settled and its goal built. The
 * small helpers at the top refuse numbers out of range, which leaves 0 free to stand for an absent
 * limit in the run settings.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/GameLanguage.h"
#include "engine/base/DecimalNumber.h"

namespace {

// Both must be above 0: the run loop reads 0 as "no limit".
bool parseNumber(const std::string& text, double* value) {
    // The finite test is needed besides the comparison: an infinity would pass `> 0`, and as a run
    // length it would never be reached.
    return engine::parseDecimal(text, value) && std::isfinite(*value) && *value > 0;
}

// Reads the whole text as a decimal integer of 0 or more. from_chars skips no blanks and takes no
// '+', and reports an empty text or a number too big for long through `problem`. It stops at the
// first character that is not a digit: "12x" leaves `at` on the x, short of `end`, so it is
// refused. "-3" parses and fails only the last test.
bool parseWhole(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, *value);
    return problem == std::errc() && at == end && *value >= 0;
}

// Differs from parseWhole only in the last test: "0" passes there and is refused here.
bool parseCount(const std::string& text, long* value) {
    const char* end = text.data() + text.size();
    auto [at, problem] = std::from_chars(text.data(), end, *value);
    return problem == std::errc() && at == end && *value > 0;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& arguments, std::string* error) {
    CommandLine options;
    // A null `error` is allowed, for a caller that does not want the reason. On success `*error`
    // is left as it was.
    auto fail = [error](const std::string& why) -> std::optional<CommandLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // This list and the branches below must agree: an option that reads `value` but is missing
        // here would get an empty text, and its real value would then be read as the next option.
        const bool takesValue = option == "--data-dir" || option == "--resources" || option == "--seconds" ||
                                option == "--frames" || option == "--screenshot" || option == "--start" ||
                                option == "--seed" || option == "--clock" || option == "--input" ||
                                option == "--route" || option == "--form" || option == "--speed" ||
                                option == "--until" || option == "--shots" || option == "--summary-json" ||
                                option == "--player" || option == "--frame-times" || option == "--lang";
        if (takesValue && i + 1 >= arguments.size()) return fail(option + " needs a value");
        // The next argument is taken whatever it looks like: `--start --watch` sets the start path
        // to "--watch" and does not turn watching on. `option` still refers to the argument before
        // it, since moving `i` does not rebind the reference.
        const std::string value = takesValue ? arguments[++i] : "";
        // An empty text has to be refused because the string fields use empty for "not given", and
        // the checks after the loop rely on that.
        if (takesValue && value.empty()) return fail(option + " needs a value");
        if (option == "--data-dir") {
            options.dataDir = value;
        } else if (option == "--resources") {
            options.resourceDir = value;
        } else if (option == "--screenshot") {
            options.screenshot = value;
        } else if (option == "--seconds") {
            double seconds = 0;
            if (!parseNumber(value, &seconds))
                return fail("--seconds takes a number of seconds above 0, not '" + value + "'");
            options.seconds = seconds;
        } else if (option == "--frames") {
            long frames = 0;
            if (!parseCount(value, &frames))
                return fail("--frames takes a whole number above 0, not '" + value + "'");
            options.frames = frames;
        } else if (option == "--start") {
            options.startPath = value;
        } else if (option == "--input") {
            options.inputFile = value;
        } else if (option == "--seed") {
            long seed = 0;
            if (!parseWhole(value, &seed))
                return fail("--seed takes a whole number of 0 or more, not '" + value + "'");
            // The field is an optional, so a seed of 0 stays distinct from no seed at all.
            options.seed = seed;
        } else if (option == "--clock") {
            double clock = 0;
            if (!parseNumber(value, &clock))
                return fail("--clock takes seconds since the epoch above 0, not '" + value + "'");
            options.clock = clock;
        } else if (option == "--watch") {
            options.watch = true;
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--route") {
            options.route = value;
        } else if (option == "--form") {
            long form = 0;
            // The upper bound also keeps the cast to int below from losing anything. Whether the
            // number is the final form of a route is settled after the loop.
            if (!parseCount(value, &form) || form > 99)
                return fail("--form takes a final form's number, not '" + value + "'");
            options.form = int(form);
        } else if (option == "--player") {
            options.player = autoplayPlayerNamed(value);
            if (!options.player) return fail("--player takes route or careless, not '" + value + "'");
        } else if (option == "--speed") {
            double speed = 0;
            if (!parseNumber(value, &speed))
                return fail("--speed takes game seconds per real second above 0, not '" + value + "'");
            options.speed = speed;
        } else if (option == "--until") {
            options.until = value;
        } else if (option == "--shots") {
            options.shotsDir = value;
        } else if (option == "--summary-json") {
            options.summaryJson = value;
        } else if (option == "--decode-pictures") {
            options.decodePictures = true;
        } else if (option == "--skip-read") {
            options.skipRead = true;
        } else if (option == "--headless") {
            options.headless = true;
        } else if (option == "--layout-check") {
            options.layoutCheck = true;
        } else if (option == "--ad-stand-ins") {
            options.adStandIns = true;
        } else if (option == "--frame-times") {
            options.frameTimesFile = value;
        } else if (option == "--lang") {
            if (!parseLanguageCode(value)) return fail("--lang takes ja or en, not '" + value + "'");
            options.language = value;
        } else if (option == "--sdl-drawing") {
            options.sdlDrawing = true;
        } else if (option == "--mark-first-frame") {
            options.markFirstFrame = true;
        } else if (option == "--print-save") {
            options.printSave = true;
        } else if (option == "--help" || option == "-h") {
            // Parsing goes on after this, so `--help --bogus` still fails on the unknown option.
            options.help = true;
        } else if (option == "--version") {
            options.version = true;
        } else {
            return fail("unknown option '" + option + "'");
        }
    }
    if (options.seconds && options.frames) return fail("give --seconds or --frames, not both");
    if (options.watch && options.startPath.empty())
        return fail("--watch needs --start PATH: the file to watch");
    if (options.watch && options.autoplay) return fail("give --autoplay or --watch, not both");
    // Tells whether an autoplay-only option was given by looking for fields that left their
    // defaults; `--until ending` equals the default and so does not count. A new autoplay-only
    // option has to be added here and to the message below.
    const bool autoplayOption = !options.route.empty() || options.form || options.speed ||
                                options.until != "ending" || !options.shotsDir.empty() ||
                                !options.summaryJson.empty() || options.decodePictures || options.player ||
                                options.skipRead;
    if (autoplayOption && !options.autoplay)
        return fail(
            "--route, --form, --player, --speed, --until, --shots, --summary-json, --decode-pictures and "
            "--skip-read go with --autoplay");
    if (options.autoplay && !options.inputFile.empty()) return fail("give --autoplay or --input, not both");
    if (options.layoutCheck && !options.autoplay && options.inputFile.empty())
        return fail("--layout-check goes with --autoplay or --input");
    if (options.autoplay) {
        // The form picks the route only when none was given. This must come before the default
        // below: with "pure" filled in first, a form of another route would be held against pure.
        if (options.route.empty() && options.form) {
            options.route = AutoplayGoal::routeOfForm(*options.form);
            if (options.route.empty())
                return fail("--form " + std::to_string(*options.form) + " is no route's final form");
        }
        if (options.route.empty()) options.route = "pure";
        std::string why;
        // A form given together with a route is held against that route here, and `why` carries
        // the reason for a refusal. By now `route` is filled in, whether given, derived or
        // defaulted.
        options.autoplayGoal = AutoplayGoal::forRoute(options.route, options.form, &why);
        if (!options.autoplayGoal) return fail(why);
    }
    return options;
}

// The lines join into one string literal, so the pointer stays valid for the whole run and the
// caller must not free it. The text is kept by hand: a new option needs a branch in parse and a
// line here.
const char* CommandLine::usage() {
    return "usage: velmira [OPTION]...\n"
           "Plays Velmira, a casual story game: hunt the mobs, evolve the heroine, follow her story.\n"
           "\n"
           "  --data-dir DIR     writable folder and save store (default ~/.local/share/velmira)\n"
           "  --resources DIR    content folder (default the installed content, ../share/velmira\n"
           "                     beside the program)\n"
           "  --headless         run without showing a window\n"
           "  --seconds S        run S seconds, then quit\n"
           "  --frames N         run N frames, then quit\n"
           "  --screenshot FILE  write the last frame as PNG before quitting\n"
           "  --print-save       print every save entry as one JSON object per line, and exit\n"
           "  --start PATH       open a stage or scenario file (json/Stage/... or\n"
           "                     json/Scenario/...) instead of the title\n"
           "  --watch            with --start: check the file, show its problems or play it,\n"
           "                     and do so again whenever it changes\n"
           "  --seed N           seed the game's random source\n"
           "  --clock EPOCH      start the clock at EPOCH seconds (headless: it follows the frames)\n"
           "  --input FILE       play a script of timed events: AT tap X Y, AT text STRING, ...\n"
           "  --autoplay         play as a player would: [--route pure|gyaru|subcul] [--form N]\n"
           "                     [--player route|careless] [--speed N] [--until ending|PATH]\n"
           "                     [--shots DIR] [--summary-json FILE] [--decode-pictures] [--skip-read]\n"
           "                     --player careless: hunts the nearest, uses items as they come\n"
           "                     --decode-pictures: decode pictures as they load, as a drawing\n"
           "                     game does (for measuring memory), not when first drawn\n"
           "                     --skip-read: after the ending, play the route again skipping\n"
           "                     the lines already read, and count them\n"
           "  --layout-check     with --autoplay or --input: report labels that overlap or leave their\n"
           "                     panel, stretched pictures, nodes over a dialog; exit 4 when any\n"
           "  --ad-stand-ins     show the footer banner and interstitial cards a desktop has no ads for\n"
           "                     (or set VELMIRA_AD_STAND_INS=1)\n"
           "  --frame-times FILE write each frame's time (its work and the interval, in ms) at the end\n"
           "  --sdl-drawing      draw in software with SDL's own calls, not the engine's\n"
           "                     rasteriser (for comparing the two)\n"
           "  --mark-first-frame print \"velmira: first frame\" on standard error once it is shown\n"
           "  --lang ja|en       show the game in Japanese or English (default: the settings\n"
           "                     screen's choice, else the system's locale; Japanese with\n"
           "                     --autoplay or --input)\n"
           "  -h, --help         print this help and exit\n"
           "      --version      print the version and exit\n"
           "\n"
           "Keys: Space or Enter shows the next story line; in a question Enter and Escape\n"
           "answer no (a reset is only ever confirmed with the mouse); Escape closes a menu,\n"
           "or asks whether to quit on the title; F11 or Alt+Enter switches fullscreen.\n"
           "The window's size and fullscreen state are kept in the data folder (window.json).\n";
}

engine::RunOptions CommandLine::runOptions() const {
    engine::RunOptions run;
    run.windowTitle = "Velmira";
    run.headless = headless;
    // Only a headless run sets a size here; a window keeps the one RunOptions starts with.
    if (headless) {
        run.windowWidth = 750;
        run.windowHeight = 1334;
    }
    // An absent limit becomes 0. parse refuses both a 0 and the two limits together, so after it
    // at most one of these is nonzero: `--frames 120` gives frames 120 and seconds 0.
    run.frames = frames.value_or(0);
    run.seconds = seconds.value_or(0);
    run.screenshotFile = screenshot;
    run.frameTimesFile = frameTimesFile;
    run.sdlDrawing = sdlDrawing;
    if (markFirstFrame) {
        // The lambda captures nothing, so it does not depend on this CommandLine still existing
        // when the frame is shown.
        run.onFirstFrame = [] {
            std::fputs("velmira: first frame\n", stderr);
            // Pushes the line out at once even if stderr has been given a buffer, so whoever times
            // the launch is not kept waiting.
            std::fflush(stderr);
        };
    }
    return run;
}
