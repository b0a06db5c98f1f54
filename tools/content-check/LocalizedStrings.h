#pragma once
// LocalizedStrings: reads the strings file line by line exactly as the game
// does (lines holding "//" or "/*" skipped, the key ends one character before
// the first "=", quotes and trailing ";" trimmed, backslash-n made a line
// feed, the first text of a repeated key kept), so that the checker sees the
// same table the player will.
//
// A value type; `load` fills it from text.
#include <map>
#include <string>
#include <vector>

namespace content {

class LocalizedStrings {
public:
    struct Line {
        int number;  // 1-based line number in the file
        std::string key;
        std::string text;
    };

    // Parses the whole file text. Never fails: lines the game would skip are
    // skipped here too (and listed in `skipped()` when they look like entries).
    void load(const std::string& fileText);

    // The text of key, or null when the game would fall back to the key.
    [[nodiscard]] const std::string* find(const std::string& key) const;
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    // Numbers of lines that hold "=" but are skipped for a comment marker.
    [[nodiscard]] const std::vector<int>& skipped() const { return skipped_; }
    // Numbers of lines that end in a carriage return (it would stay in the text).
    [[nodiscard]] const std::vector<int>& carriageReturns() const { return carriageReturns_; }
    // Numbers of lines that hold a NUL byte (the game's text ends there).
    [[nodiscard]] const std::vector<int>& nulBytes() const { return nulBytes_; }

private:
    std::map<std::string, std::string> table_;
    std::vector<Line> lines_;
    std::vector<int> skipped_;
    std::vector<int> carriageReturns_;
    std::vector<int> nulBytes_;
};

}  // namespace content
