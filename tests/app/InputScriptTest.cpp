/*
 * Checks how the text of an input script becomes a list of timed events, and which error a bad
 * line gives. Good input is parsed once and rendered back into one string, so that times, kinds,
 * arguments and order are compared together. Bad input is tried one line at a time, and each must
 * make the whole parse fail with its exact message. A script file that cannot be read is reported
 * the same way, through an empty result and an error text.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

namespace {

using Kind = InputEvent::Kind;

// One string that shows every event read, so a single comparison shows the fault.
std::string render(const InputScript& script) {
    std::string out;
    for (const InputEvent& event : script.events) {
        char head[64];
        // The kind is printed as its enum number, so the expected text relies on the order in
        // which Kind declares its values: a tap is 0 and a quit 12. A value inserted among them
        // shifts those after it.
        std::snprintf(head, sizeof head, "%g:%d", event.at, int(event.kind));
        out += head;
        switch (event.kind) {
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                out +=
                    "(" + std::to_string(int(event.point.x)) + "," + std::to_string(int(event.point.y)) + ")";
                break;
            case Kind::Away:
                // std::to_string writes six decimals for a floating value, hence 17.000000 in the
                // expected text.
                out += "(" + std::to_string(event.seconds) + ")";
                break;
            case Kind::Text:
            case Kind::Shot:
                out += "[" + event.text + "]";
                break;
            case Kind::Key:
                out += "(" + std::to_string(int(event.key)) + ")";
                break;
            case Kind::Wheel:
                out += "(w" + std::to_string(event.steps) + ")";
                break;
            // Events without an argument show only time and kind, such as "3:4" for the background
            // at 3.
            default:
                break;
        }
        out += " ";
    }
    return out;
}

// The tap at 2.5 is written first but must come fourth, after the touches at 0, 0.1 and 0.2.
// Events that share a time, like the keys at 6.5, keep their written order. A # ends the tap's
// line, but within a text event it belongs to the text.
TEST(InputScript, ReadsEveryEventInTimeOrder) {
    const std::string text =
        "# a comment line\n"
        "\n"
        "2.5 tap 375 600   # trailing comment\n"
        "0 down 10 20\n"
        "0.1 move 11 21\n"
        "0.2 up 12 22\n"
        "3 background\n"
        "4 foreground\n"
        "5 away 17\n"
        "6 text 山田 # not a comment\n"
        "6 key return\n"
        "6.5 key backspace\n"
        "6.5 key space\n"
        "6.5 key escape\n"
        "6.5 key f11\n"
        "6.5 key alt+return\n"
        "6.6 key pageup\n"
        "6.6 key pagedown\n"
        "6.6 key up\n"
        "6.6 key down\n"
        "6.6 key ctrl-down\n"
        "6.6 key ctrl-up\n"
        "6.7 wheel -3\n"
        "7 shot out/a.png\n"
        "8 print-save\n"
        "9 quit\n";
    std::string error;
    const auto script = InputScript::parse(text, &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(
        render(*script),
        "0:1(10,20) 0.1:2(11,21) 0.2:3(12,22) 2.5:0(375,600) 3:4 4:5 5:6(17.000000) "
        "6:7[山田 # not a comment] 6:8(0) 6.5:8(1) 6.5:8(2) 6.5:8(3) 6.5:8(4) 6.5:8(5) 6.6:8(6) 6.6:8(7) "
        "6.6:8(8) 6.6:8(9) 6.6:8(10) 6.6:8(11) 6.7:9(w-3) 7:10[out/a.png] 8:11 9:12 ");
    EXPECT_EQ(script->events[3].line, 3);
}

TEST(InputScript, RefusesAMalformedLineNamingIt) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"tap 1 2", "line 2: 'tap' is not a time in seconds (0 or more)"},
        {"-1 tap 1 2", "line 2: '-1' is not a time in seconds (0 or more)"},
        {"nan quit", "line 2: 'nan' is not a time in seconds (0 or more)"},
        {"1 jump", "line 2: unknown event 'jump'"},
        {"1", "line 2: unknown event ''"},
        {"1 tap 5", "line 2: tap takes X Y"},
        {"1 tap x 5", "line 2: tap takes X Y as numbers, not 'x 5'"},
        {"1 down 1 2 3", "line 2: down takes X Y"},
        {"1 away 0", "line 2: away takes a number of seconds above 0, not '0'"},
        {"1 away", "line 2: away takes SECONDS"},
        {"1 key enter",
         "line 2: key takes return, backspace, space, escape, f11, alt+return, pageup, pagedown, up, "
         "down, ctrl-down or ctrl-up, not 'enter'"},
        {"1 wheel 0",
         "line 2: wheel takes a whole number of steps other than 0 (up to 100 either way), not '0'"},
        {"1 wheel 1.5",
         "line 2: wheel takes a whole number of steps other than 0 (up to 100 either way), not '1.5'"},
        {"1 wheel", "line 2: wheel takes STEPS"},
        {"1 text", "line 2: text needs the text to type"},
        {"1 text \xff\xfe", "line 2: the text to type is not valid UTF-8"},
        {"1 shot", "line 2: shot takes FILE"},
        {"1 quit now", "line 2: quit takes nothing more"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The good first line shows that errors count lines from 1 and that one bad line refuses
        // the whole script.
        EXPECT_FALSE(InputScript::parse(std::string("0 quit\n") + c.line + "\n", &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
}

TEST(InputScript, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::readFile("/nonexistent/script.txt", &error));
    EXPECT_EQ(error, "cannot read the input script /nonexistent/script.txt");
}

}  // namespace
