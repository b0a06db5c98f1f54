/*
 * Follows the routes a play can take through stages and stories, using the maps held by
 * CheckContext and reporting each problem through ctx.report. The branch check follows a stage's
 * clear_script to the next stage and compares the form or attribute found there with the one the
 * branch stands for. The reachability check first looks for stories that only feed one another,
 * then walks from the starting files and reports loaded stories, stages, forms and mobs that the
 * walk did not meet, apart from a few exempted ones. Both depend on handOvers for the targets of a
 * story.
 */
#include "tools/content-check/StoryRouteCheck.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/content-check/ScenarioFlow.h"

namespace content {

namespace {

using Json = engine::Json;

// Searches depth first and returns the first stage found, in the order handOvers gives. Targets
// that are not files, such as "ending", are passed over. A path that is no loaded scenario gives
// an empty string, as does a search without a stage. With depth starting at 0, at most nine
// stories are read along one chain, and this limit is what ends the search when stories lead back
// to each other.
std::string firstStageAfter(const CheckContext& ctx, const std::string& scriptPath, int depth) {
    if (depth > 8 || !ctx.scenarios.count(scriptPath)) return "";
    for (const auto& t : handOvers(ctx.scenarios.at(scriptPath))) {
        if (t.find("/Stage/") != std::string::npos && t.find("/Scenario/") == std::string::npos) return t;
        if (t.find("/Scenario/") != std::string::npos) {
            const std::string s = firstStageAfter(ctx, t, depth + 1);
            if (!s.empty()) return s;
        }
    }
    return "";
}

// rfind from position 0 can match only at the start, so this is a prefix test.
bool isScenarioFile(const std::string& target) {
    return target.rfind(kScenarioDir, 0) == 0;
}

// The JSON path of the continuation in `scenario` that hands over to `target`.
std::string whereHandedTo(const Json& scenario, const std::string& target) {
    const Json& flow = scenario["flow"];
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        for (const Exit& e : exitsOf(flow[i], at("flow", i))) {
            if (e.target == target) return at(e.where, "target");
        }
    }
    return "";
}

// Stories that hand over only to one another play for ever: no stage, title
// or ending ever follows. Each such loop is named once, at its first file,
// as the chain of files that closes it.
void checkStoryLoops(CheckContext& ctx) {
    // Which stories can reach a hand-over other than a story (a fixpoint).
    std::set<std::string> leaves;
    // A story leaves if one of its targets does, so the knowledge spreads backwards pass by pass.
    // With a -> b -> "ending", the first pass adds only b, because a is looked at before it; the
    // second adds a, and the third adds nothing and stops. With a -> b -> a, neither is added.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [file, sc] : ctx.scenarios) {
            if (leaves.count(file)) continue;
            for (const std::string& t : handOvers(sc)) {
                // A target story that is not loaded counts as a way out. Files left outside the
                // set therefore hand over only to loaded stories, so the at() lookups along the
                // chain below cannot throw.
                if (!isScenarioFile(t) || !ctx.scenarios.count(t) || leaves.count(t)) {
                    grew = leaves.insert(file).second || grew;
                    break;
                }
            }
        }
    }
    std::set<std::string> named;
    for (const auto& [file, sc] : ctx.scenarios) {
        if (leaves.count(file) || named.count(file) || handOvers(sc).empty()) continue;
        // Follow the first hand-over until a story repeats: that closes the loop.
        std::vector<std::string> chain = {file};
        std::map<std::string, size_t> seenAt = {{file, 0}};
        while (true) {
            const std::set<std::string> next = handOvers(ctx.scenarios.at(chain.back()));
            // A story with no hand-over is not in leaves either, so the chain can run into one; it
            // ends there and forms no loop.
            if (next.empty()) break;
            const std::string& t = *next.begin();
            if (seenAt.count(t)) {
                // Stories before the repeated one only lead into the loop and are cut off. For a
                // -> b -> c -> b, seenAt[b] is 1, so loop is {b, c} and the words become "b -> c
                // -> b".
                std::vector<std::string> loop(chain.begin() + long(seenAt[t]), chain.end());
                bool already = false;
                // Another start can lead into a loop that was reported earlier; the names keep it
                // from being reported twice.
                for (const std::string& f : loop) already = already || named.count(f);
                if (already) break;
                named.insert(loop.begin(), loop.end());
                std::string words;
                for (const std::string& f : loop) words += f + " -> ";
                words += loop.front();
                ctx.report(
                    loop.front(),
                    whereHandedTo(ctx.scenarios.at(loop.front()), loop.size() > 1 ? loop[1] : loop.front()),
                    "the stories loop for ever, " + words + ": no stage, title or ending follows");
                break;
            }
            seenAt[t] = chain.size();
            chain.push_back(t);
        }
    }
}

}  // namespace

void checkEvolutionBranches(CheckContext& ctx) {
    // Index k of a form's clear_script goes with the k-th target of the rule:
    // form 5 -> 6, 7; form 10 -> 12, 11, 13; form 16 -> 18, 17.
    const std::map<int, std::vector<int>> rule = {{5, {6, 7}}, {10, {12, 11, 13}}, {16, {18, 17}}};
    for (const auto& [file, s] : ctx.stages) {
        const int model = s["model_id"].int_value();
        std::vector<std::pair<int, std::string>> branches;
        if (s["evol_id"].is_number() && s["clear_script"].is_string()) {
            branches.push_back({s["evol_id"].int_value(), s["clear_script"].string_value()});
        } else if (s["evol_id"].is_array() && rule.count(model)) {
            // Here evol_id only marks the stage as branching; the targets and their order come
            // from the rule. For form 10, clear_script[1] is paired with form 11.
            for (size_t i = 0; i < rule.at(model).size(); ++i) {
                const int target = rule.at(model)[i];
                if (!ctx.players.count(target))
                    ctx.report(file, "evol_id",
                               "the branch rule of form " + std::to_string(model) + " needs form " +
                                   std::to_string(target));
                branches.push_back({target, s["clear_script"][i].string_value()});
            }
        }
        for (size_t i = 0; i < branches.size(); ++i) {
            const auto& [target, script] = branches[i];
            const std::string next = firstStageAfter(ctx, script, 0);
            if (next.empty() || !ctx.stages.count(next)) continue;
            // A stage without a numeric player_model counts as form 1. checkReachability reads it
            // the same way, and the two must stay in step.
            const int shown = ctx.stages.at(next)["player_model"].is_number()
                                  ? ctx.stages.at(next)["player_model"].int_value()
                                  : 1;
            if (shown != target) {
                ctx.report(file, branches.size() > 1 ? at("clear_script", i) : "clear_script",
                           "evolves into form " + std::to_string(target) + " but leads to " + next +
                               ", which plays form " + std::to_string(shown));
            }
        }
        // Form 2 takes route k when attribute k is the highest; a route that
        // starts on a stage of another attribute ends badly at its first clear.
        if (model == 2 && s["clear_script"].is_array()) {
            const char* const highest[] = {"pure", "gyaru", "subcul"};
            for (size_t i = 0; i < 3 && i < s["clear_script"].array_items().size(); ++i) {
                const std::string next = firstStageAfter(ctx, s["clear_script"][i].string_value(), 0);
                if (next.empty() || !ctx.stages.count(next)) continue;
                const Json& attr = ctx.stages.at(next)["attr"];
                // A stage without an attr string counts as "share", which matches none of the
                // three names, so such a route is reported.
                const std::string a = attr.is_string() ? attr.string_value() : "share";
                if (a != highest[i]) {
                    ctx.report(file, at("clear_script", i),
                               std::string("is taken when ") + highest[i] +
                                   " is the highest attribute but leads to " + next + ", a \"" + a +
                                   "\" stage");
                }
            }
        }
    }
}

void checkReachability(CheckContext& ctx) {
    checkStoryLoops(ctx);
    std::set<std::string> seenScenarios, seenStages;
    std::vector<std::string> todo = {std::string(kScenarioDir) + "prologue1.json"};
    bool ending = false;
    // Three hand-overs are plain words: two are turned into the file the play goes on with, and
    // the third only sets the flag.
    auto visit = [&](const std::string& t) {
        if (t == "name_input")
            todo.push_back(std::string(kScenarioDir) + "prologue2.json");
        else if (t == "tutorial")
            todo.push_back("json/Stage/tutorial.json");
        else if (t == "ending")
            ending = true;
        else if (isFileTarget(t))
            todo.push_back(t);
    };
    todo.push_back("json/Stage/share1.json");                    // the title's skip
    todo.push_back(std::string(kScenarioDir) + "bad_end.json");  // any attribute stage
    while (!todo.empty()) {
        const std::string p = todo.back();
        todo.pop_back();
        if (p.find("/Scenario/") != std::string::npos) {
            // The map is asked before the insert, so paths that are not loaded stay out of the
            // seen sets and the [] lookups here and below add no empty entries. Dropping a file
            // already seen ends the walk when stories lead in a circle.
            if (!ctx.scenarios.count(p) || !seenScenarios.insert(p).second) continue;
            for (const auto& t : handOvers(ctx.scenarios[p])) visit(t);
        } else if (p.find("/Stage/") != std::string::npos) {
            if (!ctx.stages.count(p) || !seenStages.insert(p).second) continue;
            const Json& cs = ctx.stages[p]["clear_script"];
            if (cs.is_string()) todo.push_back(cs.string_value());
            for (const auto& c : cs.array_items()) todo.push_back(c.string_value());
        }
    }
    if (!ending)
        ctx.report(kScenarioDir, "", "no story reachable from prologue1.json hands over to \"ending\"");
    // Forms and mobs are gathered only from stages the walk reached, so one used solely on an
    // unreachable stage is reported as well.
    std::set<int> forms, mobs;
    for (const auto& p : seenStages) {
        const Json& s = ctx.stages[p];
        forms.insert(s["player_model"].is_number() ? s["player_model"].int_value() : 1);
        for (const auto& e : s["enemy"].array_items()) mobs.insert(e.int_value());
        if (s["boss"].is_number()) mobs.insert(s["boss"].int_value());
    }
    for (const auto& t : {101, 105, 109}) mobs.insert(t);  // the tutorial summons these
    for (const auto& [file, sc] : ctx.scenarios) {
        if (!seenScenarios.count(file) && file != std::string(kScenarioDir) + "tutorial.json")
            ctx.report(file, "", "is never played: no stage or story leads to it");
    }
    for (const auto& [file, s] : ctx.stages) {
        if (!seenStages.count(file)) ctx.report(file, "", "is never played: no story leads to it");
    }
    for (const auto& [id, e] : ctx.players) {
        if (!forms.count(id))
            ctx.report(e["file"].string_value(), "model_id",
                       "form " + std::to_string(id) + " is never played on a reachable stage");
    }
    for (const auto& [id, e] : ctx.enemies) {
        if (id != 112 && !mobs.count(id))
            ctx.report(e["file"].string_value(), "model_id",
                       "mob " + std::to_string(id) + " appears on no reachable stage");
    }
}

}  // namespace content
