#include "tools/content-check/TutorialCheck.h"

#include <string>

namespace content {

namespace {

using Json = engine::Json;

// Pauses the tutorial phases wait for, plus the one that lets the player use
// the item (the talk covers the stage and takes every tap while it runs).
const int kTutorialPauses = 10;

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
        const Json& c = step["command"];
        const auto countPause = [&](const Json& cmd) { pauses += cmd["action"].string_value() == "pause"; };
        if (c.is_array())
            for (const auto& cmd : c.array_items()) countPause(cmd);
        else
            countPause(c);
    }
    if (pauses != kTutorialPauses) {
        ctx.report(file, "flow",
                   "has " + std::to_string(pauses) + " pauses; the tutorial needs " +
                       std::to_string(kTutorialPauses) +
                       " (nine for its phases, one to let the player use the item)");
    }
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
    int hunted = 0;
    for (int id : {101, 105, 109}) {
        if (ctx.enemies.count(id)) hunted += ctx.enemies.at(id)["model"]["velmira"].int_value();
    }
    const int dest = s["dest_power"].int_value();
    if (s["dest_power"].is_number() && (dest <= hunted || dest > hunted + 500)) {
        ctx.report(file, "dest_power",
                   "must lie above the three tutorial mobs' " + std::to_string(hunted) +
                       " Velmira and within item 1's +500 of it (at most " + std::to_string(hunted + 500) +
                       ")");
    }
    if (!ctx.items.count(1)) ctx.report(file, "", "the tutorial drops item 1, which does not exist");
}

}  // namespace content
