#include "tools/content-check/TutorialCheck.h"

#include <string>
#include <vector>

namespace content {

namespace {

using Json = engine::Json;

// Pauses the tutorial phases wait for, plus the one that lets the player use
// the item (the talk covers the stage and takes every tap while it runs).
const int kTutorialPauses = 10;

// What the tutorial does with each pause of the talk, in order. Each phase
// that waits for a pause takes the next one; most set the talk going again at
// once (the talk then waits for a tap on the line that explains the mark),
// but four do so only after the player has acted on the stage, which she can
// only do while the talk is paused: those lines should go on by themselves.
struct PauseUse {
    int phase;           // the phase that waits for it; -1: none (the item's use)
    const char* action;  // what the player does before the talk goes on; null: nothing
};
const PauseUse kPauseUses[kTutorialPauses] = {{0, "has hunted the three mobs"},
                                              {5, nullptr},
                                              {8, nullptr},
                                              {11, nullptr},
                                              {14, nullptr},
                                              {17, nullptr},
                                              {21, "has picked up the item"},
                                              {23, "has opened the item dialog"},
                                              {26, nullptr},
                                              {-1, "has used the item"}};

int pausesIn(const Json& command) {
    int n = 0;
    const auto count = [&](const Json& cmd) { n += cmd["action"].string_value() == "pause"; };
    if (command.is_array())
        for (const auto& cmd : command.array_items()) count(cmd);
    else
        count(command);
    return n;
}

// Checks each pause against the use the phases make of it. The talk is one
// line of steps (no jumps, no switches), so the k-th pausing step is the k-th
// pause the phases see.
void checkPauseOrder(CheckContext& ctx, const std::string& file, const Json& flow) {
    std::vector<size_t> pausing;
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        const int n = pausesIn(flow[i]["command"]);
        if (n == 0) continue;
        const std::string w = at(at("flow", i), "command");
        if (i == 0) {
            // Loading the talk runs its first step; the tutorial then sets
            // the talk going, which undoes a pause there.
            ctx.report(
                file, w,
                "a pause in the first step is lost: the tutorial sets the talk going after loading it, "
                "which has already run this step");
            continue;
        }
        if (n > 1)
            ctx.report(
                file, w,
                "holds " + std::to_string(n) + " pauses; they stop the talk once, so the tutorial sees one");
        pausing.push_back(i);
    }
    if (pausing.size() != size_t(kTutorialPauses)) return;  // which pause is which is unknown
    for (size_t k = 0; k < pausing.size(); ++k) {
        const PauseUse& use = kPauseUses[k];
        const std::string w = at("flow", pausing[k]);
        const Json& cont = flow[pausing[k]]["step"];
        const std::string which = "pause " + std::to_string(k + 1) +
                                  (use.phase >= 0 ? " (phase " + std::to_string(use.phase) + ")" : "");
        if (use.action && !cont["delay"].is_number()) {
            ctx.report(file, at(w, "step"),
                       which + " lets the talk go on only once the player " + use.action +
                           "; give it a \"delay\" so the line moves on then, not after one more tap");
        } else if (!use.action && cont["delay"].is_number() && cont["delay"].number_value() <= 0) {
            ctx.report(file, at(at(w, "step"), "delay"),
                       which +
                           " lets the talk go on at once, so with a delay of 0 its line is gone the next "
                           "frame; let it wait for a tap");
        }
    }
}

}  // namespace

void checkTutorialTalk(CheckContext& ctx) {
    const std::string file = std::string(kScenarioDir) + "tutorial.json";
    if (!ctx.scenarios.count(file)) {
        ctx.report(file, "", "missing: the tutorial talk");
        return;
    }
    const Json& talk = ctx.scenarios[file];
    const Json& colour = talk["bg_color"];
    if (colour.array_items().size() != 4 || colour[3].int_value() % 256 != 0) {
        ctx.report(file, "bg_color",
                   "the talk is drawn over the stage: give it a transparent root, [r, g, b, 0]");
    }
    const Json& flow = talk["flow"];
    int pauses = 0;
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        const Json& step = flow[i];
        const std::string w = at("flow", i);
        if (step["switch"].is_object())
            ctx.report(file, at(w, "switch"), "the talk must not branch: the tutorial counts its pauses");
        if (step["step"]["target"].is_string())
            ctx.report(file, at(at(w, "step"), "target"),
                       "the talk must not jump or hand over; the tutorial ends it");
        pauses += pausesIn(step["command"]);
    }
    if (pauses != kTutorialPauses) {
        ctx.report(file, "flow",
                   "has " + std::to_string(pauses) + " pauses; the tutorial needs " +
                       std::to_string(kTutorialPauses) +
                       " (nine for its phases, one to let the player use the item)");
    }
    checkPauseOrder(ctx, file, flow);
}

void checkTutorialStage(CheckContext& ctx) {
    const std::string file = "json/Stage/tutorial.json";
    if (!ctx.stages.count(file)) return;
    const Json& s = ctx.stages[file];
    if (!s["enemy"].array_items().empty())
        ctx.report(file, "enemy", "must be empty: the tutorial waits until every mob on stage is hunted");
    if (!s["drop_items"].array_items().empty())
        ctx.report(file, "drop_items", "must be empty: the tutorial drops its own item");
    if (s.has("boss"))
        ctx.report(file, "boss", "a boss would keep the tutorial from ever seeing an empty stage");
    if (!s["clear_script"].is_string())
        ctx.report(file, "clear_script", "must be one scenario: skipping the tutorial plays it");
    // In 64 bits: a mob may be worth any int, and three of them (plus 500) leave its range.
    long long hunted = 0;
    for (int id : {101, 105, 109}) {
        if (ctx.enemies.count(id)) hunted += ctx.enemies.at(id)["model"]["velmira"].int_value();
    }
    const long long dest = s["dest_power"].int_value();
    if (s["dest_power"].is_number() && (dest <= hunted || dest > hunted + 500)) {
        ctx.report(file, "dest_power",
                   "must lie above the three tutorial mobs' " + std::to_string(hunted) +
                       " Velmira and within item 1's +500 of it (at most " + std::to_string(hunted + 500) +
                       ")");
    }
    if (!ctx.items.count(1)) ctx.report(file, "", "the tutorial drops item 1, which does not exist");
}

}  // namespace content
