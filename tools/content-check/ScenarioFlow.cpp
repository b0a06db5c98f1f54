/*
 * Works out where a scenario step can lead. exitsOf lists the possible continuations of one step,
 * and handOvers gathers from a whole flow those that leave the story. The two small tests tell
 * such targets from step labels.
 */
#include "tools/content-check/ScenarioFlow.h"

#include <algorithm>
#include <iterator>

#include "tools/content-check/JsonPath.h"

namespace content {

using Json = engine::Json;

namespace {

const char* const kHandOverWords[] = {"name_input", "tutorial", "title", "ending"};

}  // namespace

bool isFileTarget(const std::string& t) {
    // The size test keeps the subtraction from wrapping around on short strings and refuses a bare
    // ".json"; "a.json" passes.
    return t.size() > 5 && t.compare(t.size() - 5, 5, ".json") == 0;
}

bool isHandOverWord(const std::string& t) {
    return std::find(std::begin(kHandOverWords), std::end(kHandOverWords), t) != std::end(kHandOverWords);
}

std::vector<Exit> exitsOf(const Json& step, const std::string& where) {
    std::vector<Exit> exits;
    auto continuation = [](const Json& s) { return s["step"]["target"].string_value(); };
    const Json& sw = step["switch"];
    bool alwaysMatched = false;
    if (sw["target"].is_string() && sw["case"].is_array()) {
        std::set<int> values;
        for (size_t i = 0; i < sw["case"].array_items().size(); ++i) {
            const Json& c = sw["case"][i];
            exits.push_back({continuation(c), at(at(at(where, "switch"), "case"), i)});
            values.insert(c["value"].int_value());
        }
        // A flag never set reads 0, but any value can be stored; only a
        // switch on a flag the game itself keeps to 0/1 is known to match.
        alwaysMatched =
            sw["target"].string_value() == "flag_default_name" && values.count(0) && values.count(1);
    }
    // When no case may match, play goes on with the step's own continuation, so that is an exit
    // too. An empty target stands for the next step.
    if (!alwaysMatched) exits.push_back({continuation(step), at(where, "step")});
    return exits;
}

std::set<std::string> handOvers(const Json& scenario) {
    std::set<std::string> out;
    const Json& flow = scenario["flow"];
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        // Only the targets are used here, so the path can stay empty.
        for (const auto& e : exitsOf(flow[i], "")) {
            if (isHandOverWord(e.target) || isFileTarget(e.target)) out.insert(e.target);
        }
    }
    return out;
}

}  // namespace content
