#pragma once
// ReadLines: the story steps the player has read, kept across playthroughs
// and the title's and the ending's resets (as the album lists are), so that
// skipping can pass over what was read. A step is known by its scenario
// file and its index in the file's "flow", never by its text, so a
// translated line stays read.
//
// One save entry, "read_lines", a text: one item per file, separated by
// single spaces, each the file's path (without a leading "json/Scenario/";
// '%', ' ', ':' and ',' written as %25, %20, %3A, %2C), a colon, and its read
// steps as ascending, merged ranges: "prologue1.json:0-14,16 pure1_clear.json:0-8".
// Pieces that cannot be read are dropped; the rest of the record stays.
// docs/save-store.md describes it. Main thread only.
#include <map>
#include <set>
#include <string>

namespace ReadLines {

using Record = std::map<std::string, std::set<int>>;  // file path -> read steps

[[nodiscard]] Record parse(const std::string& text);
[[nodiscard]] std::string format(const Record& record);

[[nodiscard]] bool isRead(const std::string& path, int step);
// Adds the step to the saved record (a write only when it is new; no flush).
void markRead(const std::string& path, int step);

}  // namespace ReadLines
