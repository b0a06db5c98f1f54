#pragma once
// How the steps of a scenario go on: where each step's continuation leads,
// and which hand-overs (the special words or a file) a scenario can reach.
// Shared by the scenario format check and the check of the play's route.
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace content {

// A step successor in a scenario: either another step or a hand-over.
struct Exit {
    std::string target;  // "" = next step in order
    std::string where;   // JSON path of the continuation
};

// A target longer than five characters that ends in ".json" names a file.
bool isFileTarget(const std::string& target);
// "name_input", "tutorial", "title" or "ending".
bool isHandOverWord(const std::string& target);
// The continuations of one step: its own, or those of its switch's cases
// (and its own as well unless some case always matches).
std::vector<Exit> exitsOf(const engine::Json& step, const std::string& where);
// Every hand-over target named by any step of the scenario.
std::set<std::string> handOvers(const engine::Json& scenario);

}  // namespace content
