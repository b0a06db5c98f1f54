/*
 * Checks scenarios by shape, descending from the top level through steps, commands and switch
 * cases, and then by flow, following continuations from step 0 to a hand-over. Problems go to the
 * shared context, so one bad member does not stop the rest from being examined. The context must
 * already hold the scenario and stage files, because file targets are looked up there. The story
 * ids gathered on the way serve both the duplicate test and the final test for id 7.
 */
#include "tools/content-check/ScenarioCheck.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/SaveKeys.h"
#include "common/ScenarioFlagName.h"
#include "tools/content-check/ScenarioFlow.h"

namespace content {

namespace {

using Json = engine::Json;

// Each name here needs an entry in commandMembers as well: checkCommand looks the action up with
// at(), which throws for a missing key.
const char* const kActions[] = {"add_sprite",   "remove_sprite",  "scale_sprite", "move_sprite", "show",
                                "hide",         "set_flag",       "fade_in",      "fade_out",    "shine",
                                "screen_shake", "blind_vertical", "pause"};

// The dressing keys the interpreter applies from the file's top level, every
// step and every case.
const std::vector<std::string> kSettings = {
    "bgm",         "bg_color",         "bg_sprite",        "dialog_sprite",
    "dialog_rect", "dialog_text_rect", "nameplate_sprite", "nameplate_rect",
    "talk_speed"};
const std::vector<std::string> kTopOwn = {"model_id", "flow"};
const std::vector<std::string> kStepOwn = {"flow_name", "se",      "text", "face",
                                           "name",      "command", "step", "switch"};
const std::vector<std::string> kContinuation = {"target", "delay", "share", "bg_sprite"};
const std::vector<std::string> kSwitch = {"target", "case"};

std::vector<std::string> joinedLists(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Flags share the save with the game's own entries and are listed in a space list.
const char* const kNotAFlagName =
    "cannot be a flag: a flag name is letters, digits and underscores, and names none of the game's own save "
    "entries";

// What each command reads besides "target" and "action".
const std::map<std::string, std::vector<std::string>>& commandMembers() {
    // Both tables are built once, on the first call; timing has to stand first because the
    // initializer below copies it.
    static const std::vector<std::string> timing = {"time", "delay", "ease_inout", "ease_in", "ease_out"};
    static const std::map<std::string, std::vector<std::string>> members = {
        {"add_sprite", {"file_path", "pos", "scale"}},
        {"remove_sprite", {}},
        {"scale_sprite", joinedLists({"scale"}, timing)},
        {"move_sprite", joinedLists({"pos"}, timing)},
        {"show", {}},
        {"hide", {}},
        {"set_flag", {"value"}},
        {"fade_in", timing},
        {"fade_out", timing},
        {"shine", {"time", "delay"}},
        {"screen_shake", {"time"}},
        {"blind_vertical", {"time", "delay"}},
        {"pause", {}}};
    return members;
}

void checkCommand(CheckContext& ctx, const std::string& file, const std::string& where, const Json& c) {
    if (!c.is_object()) {
        ctx.report(file, where, "a command must be an object");
        return;
    }
    ctx.typed(file, where, c, "target", Json::Type::String);
    const std::string action = c["action"].string_value();
    if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions)) {
        ctx.report(file, at(where, "action"), "unknown action \"" + action + "\"");
        return;
    }
    ctx.knownMembers(file, where, c, joinedLists({"target", "action"}, commandMembers().at(action)));
    for (const char* key : {"time", "delay", "ease_in", "ease_out", "ease_inout", "value"})
        ctx.typed(file, where, c, key, Json::Type::Number);
    for (const char* key : {"pos", "scale"}) {
        ctx.typed(file, where, c, key, Json::Type::Array);
        if (c[key].is_array()) {
            const Json& v = c[key];
            // The length is tested first, so the two element reads happen only on an array of
            // exactly two: [10, 20] passes, while [10] and [10, 20, 30] are reported.
            if (v.array_items().size() != 2 || !v[0].is_number() || !v[1].is_number())
                ctx.report(file, at(where, key), "must be two numbers");
        }
    }
    // "shine", "screen_shake" and "pause" are absent because they may stand without a target.
    // "add_sprite" is absent too, since it has its own message further down.
    static const std::set<std::string> needTarget = {"remove_sprite", "scale_sprite",   "move_sprite",
                                                     "show",          "hide",           "fade_in",
                                                     "fade_out",      "blind_vertical", "set_flag"};
    if (needTarget.count(action) && c["target"].string_value().empty())
        ctx.report(file, at(where, "target"), "\"" + action + "\" needs a target");
    else if (action == "set_flag" && c["target"].is_string() &&
             !isScenarioFlagName(c["target"].string_value()))
        ctx.report(file, at(where, "target"), "\"" + c["target"].string_value() + "\" " + kNotAFlagName);
    if (action == "add_sprite") {
        ctx.needImage(file, at(where, "file_path"), c["file_path"]);
        if (c["target"].string_value().empty())
            ctx.report(file, at(where, "target"), "name the sprite so later commands can find it");
    }
}

// Where a step object stands decides what it may hold: the file's top level
// takes only the dressing, a case one more key than a step.
enum class StepLevel { Top, Step, Case };

// Checks one step-like object and whatever hangs from it, calling itself for switch cases. The
// caller's path prefixes each report, so a case is named like flow[2].switch.case[0]; at the top
// level the path is empty and a report names the key alone.
void checkStep(CheckContext& ctx, const std::string& file, const std::string& where, const Json& step,
               StepLevel level) {
    if (!step.is_object()) {
        if (!step.is_null())
            ctx.report(file, where, "a step must be an object (this one plays as an empty step)");
        return;
    }
    const bool isCase = level == StepLevel::Case;
    if (level == StepLevel::Top) {
        ctx.knownMembers(file, where, step, joinedLists(kTopOwn, kSettings));
    } else {
        std::vector<std::string> known = joinedLists(kStepOwn, kSettings);
        if (isCase) known.push_back("value");
        ctx.knownMembers(file, where, step, known);
    }
    for (const char* key : {"bgm", "bg_sprite", "dialog_sprite", "nameplate_sprite", "flow_name", "se",
                            "text", "face", "name"}) {
        ctx.typed(file, where, step, key, Json::Type::String);
    }
    for (const char* key : {"bg_color", "dialog_rect", "dialog_text_rect", "nameplate_rect"})
        ctx.typed(file, where, step, key, Json::Type::Array);
    ctx.typed(file, where, step, "talk_speed", Json::Type::Number);
    ctx.typed(file, where, step, "step", Json::Type::Object);
    ctx.typed(file, where, step, "switch", Json::Type::Object);
    if (step.has("bgm")) ctx.needSound(file, at(where, "bgm"), step["bgm"], true);
    if (step.has("se")) ctx.needSound(file, at(where, "se"), step["se"], false);
    for (const char* key : {"bg_sprite", "dialog_sprite", "nameplate_sprite", "face"}) {
        if (step.has(key)) ctx.needImage(file, at(where, key), step[key]);
    }
    if (step["bg_color"].is_array() && step["bg_color"].array_items().size() < 3)
        ctx.report(file, at(where, "bg_color"), "needs 3 or 4 numbers");
    for (const char* key : {"dialog_rect", "dialog_text_rect", "nameplate_rect"}) {
        if (step[key].is_array() && step[key].array_items().size() != 4)
            ctx.report(file, at(where, key), "must be [x, y, w, h]");
    }
    if (step.has("face") && !step.has("text"))
        ctx.report(file, at(where, "face"), "a face is only shown with a \"text\"");
    const Json& command = step["command"];
    // One command may stand alone or in an array. The index enters the path only for an array:
    // flow[2].command[0] against flow[2].command. The last branch catches a member of another
    // type.
    if (command.is_array()) {
        for (size_t i = 0; i < command.array_items().size(); ++i)
            checkCommand(ctx, file, at(at(where, "command"), i), command[i]);
    } else if (command.is_object()) {
        checkCommand(ctx, file, at(where, "command"), command);
    } else if (step.has("command")) {
        ctx.report(file, at(where, "command"), "must be a command object or an array of them");
    }
    const Json& cont = step["step"];
    ctx.knownMembers(file, at(where, "step"), cont, kContinuation);
    ctx.typed(file, at(where, "step"), cont, "target", Json::Type::String);
    ctx.typed(file, at(where, "step"), cont, "delay", Json::Type::Number);
    ctx.typed(file, at(where, "step"), cont, "share", Json::Type::Array);
    ctx.typed(file, at(where, "step"), cont, "bg_sprite", Json::Type::String);
    const std::string target = cont["target"].string_value();
    if (isFileTarget(target)) {
        // The folder in the path picks the table to search: a /Scenario/ path must be among the
        // scenarios, a /Stage/ path among the stages, and a .json path in neither folder is
        // unknown. Labels are left to checkFlowEnds, which has the whole flow to look in.
        const bool known = target.find("/Scenario/") != std::string::npos ? ctx.scenarios.count(target) > 0
                           : target.find("/Stage/") != std::string::npos  ? ctx.stages.count(target) > 0
                                                                          : false;
        if (!known)
            ctx.report(file, at(at(where, "step"), "target"),
                       "\"" + target + "\" names no scenario or stage file");
    }
    for (size_t i = 0; i < cont["share"].array_items().size(); ++i)
        ctx.needImage(file, at(at(at(where, "step"), "share"), i), cont["share"][i]);
    if (cont.has("bg_sprite")) ctx.needImage(file, at(at(where, "step"), "bg_sprite"), cont["bg_sprite"]);
    if (target == "ending" && !cont["bg_sprite"].is_string())
        ctx.report(file, at(where, "step"), "the ending wants a final picture (\"bg_sprite\")");
    const Json& sw = step["switch"];
    if (sw.is_object()) {
        ctx.knownMembers(file, at(where, "switch"), sw, kSwitch);
        if (isCase) ctx.report(file, at(where, "switch"), "a switch inside a case is never evaluated");
        // The default flag name is accepted here even where isScenarioFlagName refuses it.
        // "set_flag" in checkCommand makes no such exception, so reading a flag and setting one
        // follow different rules.
        const std::string flag = sw["target"].string_value();
        if (!sw["target"].is_string())
            ctx.report(file, at(at(where, "switch"), "target"), "must name a flag");
        else if (!isScenarioFlagName(flag) && flag != SaveKeys::FLAG_DEFAULT_NAME)
            ctx.report(file, at(at(where, "switch"), "target"), "\"" + flag + "\" " + kNotAFlagName);
        if (!sw["case"].is_array())
            ctx.report(file, at(at(where, "switch"), "case"), "must be an array of cases");
        for (size_t i = 0; i < sw["case"].array_items().size(); ++i) {
            const std::string cw = at(at(at(where, "switch"), "case"), i);
            ctx.typed(file, cw, sw["case"][i], "value", Json::Type::Number);
            checkStep(ctx, file, cw, sw["case"][i], StepLevel::Case);
        }
    }
}

void checkFlowEnds(CheckContext& ctx, const std::string& file, const Json& scenario) {
    const Json& flow = scenario["flow"];
    const size_t n = flow.array_items().size();
    std::map<std::string, size_t> labels;
    // emplace keeps the first index of a repeated label, so a jump to it lands on the earliest
    // step that bears it.
    for (size_t i = 0; i < n; ++i) {
        if (flow[i]["flow_name"].is_string()) labels.emplace(flow[i]["flow_name"].string_value(), i);
    }
    std::vector<bool> seen(n, false);
    std::vector<size_t> todo = {0};
    bool handsOver = false;
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        // An empty flow makes n 0, so the starting index 0 is dropped here before flow[0] is read,
        // and the walk ends without a hand-over.
        if (i >= n || seen[i]) continue;
        seen[i] = true;
        // A step with a switch can yield several exits; each is followed, so a case's jump and the
        // step's own continuation both get explored.
        for (const auto& e : exitsOf(flow[i], at("flow", i))) {
            if (e.target.empty()) {
                // With three steps, an untargeted exit from step 1 queues step 2, while one from
                // step 2 has no step 3 to go to and is reported.
                if (i + 1 < n) {
                    todo.push_back(i + 1);
                } else {
                    ctx.report(file, at("flow", i),
                               "the last step goes nowhere: the story stops here for good");
                }
            } else if (isHandOverWord(e.target) || isFileTarget(e.target)) {
                // Hand-over words and file names are recognised before labels, so a step labelled
                // "title" is not reached by that target.
                handsOver = true;
            } else if (labels.count(e.target)) {
                todo.push_back(labels[e.target]);
            } else {
                ctx.report(file, at(e.where, "target"), "no step is labelled \"" + e.target + "\"");
            }
        }
    }
    // The flag is still false when, say, step 1 jumps back to a label on step 0 and nothing else
    // leads out. A single hand-over found on the walk is enough to pass.
    if (!handsOver) ctx.report(file, "flow", "never hands over to another scene");
}

void checkScenario(CheckContext& ctx, const std::string& file, const Json& sc) {
    if (!sc.is_object()) {
        ctx.report(file, "", "a scenario must be a JSON object");
        return;
    }
    if (!sc["model_id"].is_number())
        ctx.report(file, "model_id", "must be a number (the file is rejected without it)");
    if (!sc["flow"].is_array()) {
        ctx.report(file, "flow", "must be an array of steps (the file is rejected without it)");
        return;
    }
    if (sc["flow"].array_items().empty()) ctx.report(file, "flow", "has no steps");
    // The scenario object itself goes through checkStep, since its top level carries the same
    // dressing keys as a step; the empty path makes reports read "bgm" and not ".bgm".
    checkStep(ctx, file, "", sc, StepLevel::Top);
    for (size_t i = 0; i < sc["flow"].array_items().size(); ++i)
        checkStep(ctx, file, at("flow", i), sc["flow"][i], StepLevel::Step);
}

}  // namespace

void checkScenarios(CheckContext& ctx) {
    std::map<int, std::string> ids;
    for (const auto& [file, sc] : ctx.scenarios) {
        checkScenario(ctx, file, sc);
        // A file without a "flow" array is already reported by checkScenario and takes no part in
        // the id and flow checks, so it can neither clash with nor stand in for another story's
        // id.
        if (!sc.is_object() || !sc["flow"].is_array()) continue;
        const int id = sc["model_id"].int_value();
        if (ids.count(id))
            ctx.report(file, "model_id", "story id " + std::to_string(id) + " is also used by " + ids[id]);
        ids.emplace(id, file);
        if (file != std::string(kScenarioDir) + "tutorial.json") checkFlowEnds(ctx, file, sc);
    }
    // Presence is tested before the subscript, which would otherwise add an empty entry for a
    // missing file. handOvers gathers targets from all steps, so unlike checkFlowEnds it also
    // counts one that cannot be reached from step 0.
    const std::string p1 = std::string(kScenarioDir) + "prologue1.json";
    const std::string p2 = std::string(kScenarioDir) + "prologue2.json";
    if (!ctx.scenarios.count(p1))
        ctx.report(p1, "", "missing: a new game starts with it");
    else if (!handOvers(ctx.scenarios[p1]).count("name_input"))
        ctx.report(p1, "flow", "must hand over to \"name_input\"");
    if (!ctx.scenarios.count(p2))
        ctx.report(p2, "", "missing: the name input goes on with it");
    else if (!handOvers(ctx.scenarios[p2]).count("tutorial"))
        ctx.report(p2, "flow", "must hand over to \"tutorial\"");
    const std::string bad = std::string(kScenarioDir) + "bad_end.json";
    if (!ctx.scenarios.count(bad)) ctx.report(bad, "", "missing: every bad end plays it");
    // ids holds only files with a "flow" array, so a rejected file with id 7 does not satisfy
    // this.
    bool seven = false;
    for (const auto& [id, f] : ids) seven = seven || id == 7;
    if (!seven) ctx.report(kScenarioDir, "", "no story with id 7: the tutorial's skip question asks for it");
}

}  // namespace content
