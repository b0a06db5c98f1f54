/*
 * Turns script text into a time-ordered list of events. readFile() loads the bytes and hands them
 * to parse(), which goes line by line, skips blank and comment lines and gives the rest to
 * parseEvent(). That one reads the time, then the event word, then the arguments the word calls
 * for. A problem travels back as a message, with "" meaning success; parse() puts the line number
 * in front and readFile() the path, and the first problem drops the whole script.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/DecimalNumber.h"
#include "scenario/Utf8Text.h"

namespace {

using Kind = InputEvent::Kind;

// NaN and infinity fail here even if they parse, so the range checks and casts that follow only
// meet finite values.
bool readNumber(const std::string& word, double* value) {
    return engine::parseDecimal(word, value) && std::isfinite(*value);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The next blank-separated word from `position`, which moves past it.
std::string nextWord(const std::string& line, std::size_t* position) {
    // Relies on position being at most the line's size, or substr would throw. With nothing but
    // blanks left the result is "" and position ends at the size, so further calls keep returning
    // "".
    std::size_t start = *position;
    while (start < line.size() && isBlank(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !isBlank(line[end])) ++end;
    *position = end;
    return line.substr(start, end - start);
}

// A '#' at the start of a word begins a comment.
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word stays: "2 shot a#1.png # note" is cut to "2 shot a#1.png ".
        if (line[i] == '#' && (i == 0 || isBlank(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

const std::vector<std::pair<std::string, Kind>>& kindNames() {
    static const std::vector<std::pair<std::string, Kind>> names = {
        {"tap", Kind::Tap},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"away", Kind::Away},
        {"text", Kind::Text},
        {"key", Kind::Key},
        {"wheel", Kind::Wheel},
        {"shot", Kind::Shot},
        {"print-save", Kind::PrintSave},
        {"quit", Kind::Quit},
    };
    return names;
}

// Reads one line that is neither blank nor a comment; returns "" or why not.
std::string parseEvent(const std::string& rawLine, InputEvent* event) {
    std::size_t position = 0;
    const std::string atWord = nextWord(rawLine, &position);
    if (!readNumber(atWord, &event->at) || event->at < 0) {
        return "'" + atWord + "' is not a time in seconds (0 or more)";
    }
    const std::string kindWord = nextWord(rawLine, &position);
    const auto& names = kindNames();
    auto found =
        std::find_if(names.begin(), names.end(), [&](const auto& entry) { return entry.first == kindWord; });
    if (found == names.end()) return "unknown event '" + kindWord + "'";
    event->kind = found->second;

    // Handled before withoutComment() and the splitting into words, which would eat part of the
    // text. nextWord() stopped right after "text", so position + 1 skips exactly one blank: "3
    // text  hi", with two spaces, types " hi".
    if (event->kind == Kind::Text) {
        // The typed text is taken as it stands, blanks and '#' included.
        std::string text = position < rawLine.size() ? rawLine.substr(position + 1) : "";
        // getline() leaves the '\r' of a CRLF line end in place; it is dropped here so that it
        // isn't typed.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) return "text needs the text to type";
        if (!Utf8Text::isValid(text)) return "the text to type is not valid UTF-8";
        event->text = text;
        return "";
    }

    // position still fits the shortened line: the two words read so far passed as a number and a
    // known event, so neither starts with '#' and the cut falls after them.
    const std::string line = withoutComment(rawLine);
    std::vector<std::string> arguments;
    for (std::string word = nextWord(line, &position); !word.empty(); word = nextWord(line, &position)) {
        arguments.push_back(word);
    }
    auto expect = [&](std::size_t count, const char* what) -> std::string {
        if (arguments.size() == count) return "";
        return kindWord + " takes " + what;
    };
    switch (event->kind) {
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: {
            // The count is checked first, since the lines below index arguments without looking at
            // its size.
            if (auto problem = expect(2, "X Y"); !problem.empty()) return problem;
            double x = 0, y = 0;
            if (!readNumber(arguments[0], &x) || !readNumber(arguments[1], &y)) {
                return kindWord + " takes X Y as numbers, not '" + arguments[0] + " " + arguments[1] + "'";
            }
            event->point = engine::Vec2(float(x), float(y));
            return "";
        }
        case Kind::Away:
            if (auto problem = expect(1, "SECONDS"); !problem.empty()) return problem;
            if (!readNumber(arguments[0], &event->seconds) || event->seconds <= 0) {
                return "away takes a number of seconds above 0, not '" + arguments[0] + "'";
            }
            return "";
        case Kind::Key: {
            static const std::map<std::string, InputEvent::KeyName> kKeys = {
                {"return", InputEvent::KeyName::Return},
                {"backspace", InputEvent::KeyName::Backspace},
                {"space", InputEvent::KeyName::Space},
                {"escape", InputEvent::KeyName::Escape},
                {"f11", InputEvent::KeyName::F11},
                {"alt+return", InputEvent::KeyName::AltReturn},
                {"pageup", InputEvent::KeyName::PageUp},
                {"pagedown", InputEvent::KeyName::PageDown},
                {"up", InputEvent::KeyName::Up},
                {"down", InputEvent::KeyName::Down},
                {"ctrl-down", InputEvent::KeyName::CtrlDown},
                {"ctrl-up", InputEvent::KeyName::CtrlUp}};
            // Used in both messages about a bad key, so a key added to the map must be named here
            // too.
            constexpr const char* kNames =
                "return, backspace, space, escape, f11, alt+return, pageup, pagedown, up, down, ctrl-down or "
                "ctrl-up";
            if (auto problem = expect(1, kNames); !problem.empty()) return problem;
            const auto found = kKeys.find(arguments[0]);
            if (found == kKeys.end())
                return std::string("key takes ") + kNames + ", not '" + arguments[0] + "'";
            event->key = found->second;
            return "";
        }
        case Kind::Wheel: {
            if (auto problem = expect(1, "STEPS"); !problem.empty()) return problem;
            double steps = 0;
            // 3 and -3 pass; 2.5 fails because its floor is 2. The limit of 100 is tested before
            // the cast, so int(steps) is exact.
            if (!readNumber(arguments[0], &steps) || steps == 0 || steps != std::floor(steps) ||
                std::fabs(steps) > 100) {
                return "wheel takes a whole number of steps other than 0 (up to 100 either way), not '" +
                       arguments[0] + "'";
            }
            event->steps = int(steps);
            return "";
        }
        // The file name is a single word; one with a blank in it counts as two arguments and is
        // refused.
        case Kind::Shot:
            if (auto problem = expect(1, "FILE"); !problem.empty()) return problem;
            event->text = arguments[0];
            return "";
        // Background, foreground, print-save and quit end up here, and a stray word after them is
        // an error. Text has returned earlier.
        default:
            return expect(0, "nothing more");
    }
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    // The count rises in the loop header, so skipped lines are counted as well and a message gives
    // the line's place in the whole text.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        InputEvent event;
        event.line = number;
        if (std::string problem = parseEvent(line, &event); !problem.empty()) {
            if (error) *error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script.events.push_back(std::move(event));
    }
    // The player walks this list once, front to back, and so needs it sorted. Times 2, 1, 2 come
    // out as 1, then the first 2, then the second.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::readFile(const std::string& path, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's failbit, but str() is still "" and
    // parse() returns a script without events.
    text << file.rdbuf();
    std::optional<InputScript> script = parse(text.str(), error);
    if (!script && error) *error = path + ": " + *error;
    return script;
}
