/*
 * Turns the record of read steps into one line of text and back, and keeps that text in the save
 * store. Nothing is cached: isRead() and markRead() each parse the whole stored text, and
 * markRead() writes it back through format(). On the way out a path is shortened, then escaped; on
 * the way in it is unescaped, then lengthened, so the two pairs of helpers must stay exact
 * inverses.
 */
#include "scenario/ReadLines.h"

#include <charconv>
#include <sstream>

#include "common/SaveKeys.h"
#include "engine/io/SaveStore.h"

namespace ReadLines {
namespace {

constexpr const char* kScenarioFolder = "json/Scenario/";
// No scenario has nearly this many steps; a bigger number is not ours.
constexpr int kMaxStep = 1'000'000;

// "json/Scenario/prologue1.json" becomes "prologue1.json". A path outside the folder gets a
// leading '/', so "json/x.json" becomes "/json/x.json", and fullName() knows by it not to add the
// folder.
std::string shortName(const std::string& path) {
    const std::string folder = kScenarioFolder;
    return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : "/" + path;
}

std::string fullName(const std::string& name) {
    return !name.empty() && name[0] == '/' ? name.substr(1) : kScenarioFolder + name;
}

// '%' has to be escaped too, or a name that already holds "%20" would come back with a space;
// "a%20b" is written "a%2520b".
std::string escaped(const std::string& name) {
    std::string out;
    for (char c : name) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case ' ':
                out += "%20";
                break;
            case ':':
                out += "%3A";
                break;
            case ',':
                out += "%2C";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Appends to `out`, which must start empty. Fails on a '%' without one of the four codes and on an
// empty name; what was appended before a failure stays in `out`.
bool unescaped(const std::string& name, std::string* out) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            *out += name[i];
            continue;
        }
        // With '%' as the last character, i + 1 equals the size, for which substr() gives an empty
        // string and does not throw.
        const std::string code = name.substr(i + 1, 2);
        if (code == "25")
            *out += '%';
        else if (code == "20")
            *out += ' ';
        else if (code == "3A")
            *out += ':';
        else if (code == "2C")
            *out += ',';
        else
            return false;
        i += 2;
    }
    return !out->empty();
}

// The whole word must be the number: "12x" stops short of the end, and a value too big for int is
// reported as a problem.
bool readStep(const std::string& word, int* step) {
    const char* end = word.data() + word.size();
    auto [at, problem] = std::from_chars(word.data(), end, *step);
    return !word.empty() && problem == std::errc() && at == end && *step >= 0 && *step <= kMaxStep;
}

// "0-14,16" adds 0 to 14 and 16. A reversed range such as "5-3" is dropped, and the limit in
// readStep() bounds how long a range can make the loop run.
void addRanges(const std::string& ranges, std::set<int>* steps) {
    std::istringstream pieces(ranges);
    std::string piece;
    while (std::getline(pieces, piece, ',')) {
        const std::size_t dash = piece.find('-');
        int first = 0;
        int last = 0;
        if (dash == std::string::npos) {
            if (readStep(piece, &first)) steps->insert(first);
        } else if (readStep(piece.substr(0, dash), &first) && readStep(piece.substr(dash + 1), &last) &&
                   first <= last) {
            for (int step = first; step <= last; ++step) steps->insert(step);
        }
    }
}

engine::SaveStore& store() {
    return engine::SaveStore::getInstance();
}

}  // namespace

Record parse(const std::string& text) {
    Record record;
    std::istringstream items(text);
    std::string item;
    while (items >> item) {
        const std::size_t colon = item.find(':');
        std::string name;
        if (colon == std::string::npos || !unescaped(item.substr(0, colon), &name)) continue;
        std::set<int> steps;
        addRanges(item.substr(colon + 1), &steps);
        // Merging lets two items for the same file add up instead of the later replacing the
        // earlier.
        if (!steps.empty()) record[fullName(name)].merge(steps);
    }
    return record;
}

std::string format(const Record& record) {
    std::string out;
    for (const auto& [path, steps] : record) {
        if (steps.empty()) continue;
        if (!out.empty()) out += ' ';
        out += escaped(shortName(path)) + ':';
        bool firstRange = true;
        for (auto at = steps.begin(); at != steps.end();) {
            const int first = *at;
            int last = first;
            // Stops at the first gap, where the next range starts: {0, 1, 2, 5} gives "0-2", then
            // "5".
            for (++at; at != steps.end() && *at == last + 1; ++at) last = *at;
            if (!firstRange) out += ',';
            firstRange = false;
            out += std::to_string(first);
            if (last != first) out += '-' + std::to_string(last);
        }
    }
    return out;
}

bool isRead(const std::string& path, int step) {
    const Record record = parse(store().getStringForKey(SaveKeys::key(SaveKeys::READ_LINES), ""));
    const auto found = record.find(path);
    return found != record.end() && found->second.count(step) > 0;
}

void markRead(const std::string& path, int step) {
    // The same limits as in readStep(); a step beyond them would be written but dropped at the
    // next parse.
    if (path.empty() || step < 0 || step > kMaxStep) return;
    const std::string key = SaveKeys::key(SaveKeys::READ_LINES);
    Record record = parse(store().getStringForKey(key, ""));
    if (!record[path].insert(step).second) return;
    store().setStringForKey(key, format(record));
}

}  // namespace ReadLines
