/*
 * Checks stage files against the tables in the shared context: players, enemies, items and
 * scenarios must be filled first, or the stages' references to them would be reported as unknown.
 * Each stage is taken from member types and numbers to references, and then to whether it can be
 * played to a clear. The walk over the mob pool decides whether some mob scores at all, and only
 * then is the bad-end balance looked at. Last, the stages needed by name are looked up.
 */
#include "tools/content-check/StageCheck.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace content {

namespace {

using Json = engine::Json;

// Whole and inside the int range the game reads it in (a cast of a number
// outside that range would be undefined).
bool isInteger(const Json& v) {
    // trunc(2.5) is 2, so fractions fail; NaN fails because it equals nothing, itself included;
    // infinity passes the first comparison and is stopped by the bounds. Both int limits are exact
    // as doubles, so the largest int still passes and one more does not.
    if (!v.is_number()) return false;
    double number = v.number_value();
    return std::trunc(number) == number && number >= double(std::numeric_limits<int>::min()) &&
           number <= double(std::numeric_limits<int>::max());
}

// Everything the stage manager, the main scene, the meter and the enemy
// manager read of a stage.
const std::vector<std::string> kStageMembers = {
    "bgm",       "bg_sprite", "movable_top", "drop_items", "item_drop_delay", "dest_power",
    "attr",      "bad_end",   "model_id",    "evol_id",    "clear_script",    "player_model",
    "max_enemy", "gen_rate",  "enemy",       "boss"};

// On a stage bound to an attribute the clear ends badly when another
// attribute is ahead of the stage's own (ties pass), unless "bad_end" is
// false. The player chooses which mobs to hunt, so the pool decides whether
// her choice matters: it needs a mob that gives another attribute more than
// the stage's own (the bad end can happen) and one worth Velmira that gives
// the stage's own at least as much as each other (she can reach the target
// without falling behind). She arrives level or ahead: the route was chosen
// by the highest attribute and each earlier clear on it needed the same.
void checkBadEndChoice(CheckContext& ctx, const std::string& file, const Json& s) {
    if (s["bad_end"].is_bool() && !s["bad_end"].bool_value()) return;
    const std::string own = s["attr"].string_value();
    // "share" or an unknown attribute has no value of its own to fall behind on, so the balance
    // test does not apply.
    if (own != "pure" && own != "gyaru" && own != "subcul") return;
    bool towardBad = false, keepsAhead = false;
    for (const auto& entry : s["enemy"].array_items()) {
        const int id = entry.int_value();
        if (!entry.is_number() || !ctx.enemies.count(id) || (id >= 113 && id <= 116)) continue;
        const Json& mob = ctx.enemies.at(id)["model"];
        const int mine = mob["attr_" + own].int_value();
        bool behind = false;
        for (const char* other : {"pure", "gyaru", "subcul"}) {
            if (other != own && mob[std::string("attr_") + other].int_value() > mine) behind = true;
        }
        // With own "pure", a mob giving pure 3 and gyaru 5 is behind and makes the bad end
        // possible. One giving pure 4, gyaru 4 and some Velmira is level, not behind, and sets
        // keepsAhead. A mob is either one or the other, so a pool that passes needs at least two
        // different mobs.
        towardBad = towardBad || behind;
        keepsAhead = keepsAhead || (!behind && mob["velmira"].int_value() > 0);
    }
    if (!towardBad) {
        ctx.report(file, "enemy",
                   "no mob in the pool gives another attribute more than " + own +
                       ", so the bad end can never happen");
    }
    if (!keepsAhead) {
        ctx.report(file, "enemy",
                   "no mob in the pool gives Velmira without giving another attribute more than " + own +
                       ", so the bad end cannot be avoided");
    }
}

// The walking area runs from y 150 up to "movable_top" on a screen 1334
// high; mobs come every "gen_rate" seconds while fewer than "max_enemy" walk.
constexpr double kWalkingAreaBottom = 150;
constexpr double kScreenHeight = 1334;
constexpr double kSlowestGenRate = 60;

// Each number is judged only if it is one, since checkStage tests the types separately. With the
// limits above, a "movable_top" of 150 is refused and 151 passes, as does 1334, but 1335 is
// refused.
void checkPlayableNumbers(CheckContext& ctx, const std::string& file, const Json& s) {
    const Json& top = s["movable_top"];
    if (!s.has("movable_top")) {
        ctx.report(file, "movable_top", "missing: the walking area would have no height");
    } else if (top.is_number() && top.number_value() <= kWalkingAreaBottom) {
        ctx.report(file, "movable_top", "must lie above 150, where the walking area starts");
    } else if (top.is_number() && top.number_value() > kScreenHeight) {
        ctx.report(file, "movable_top", "must be at most 1334, the height of the screen");
    }
    if (s["max_enemy"].is_number() && s["max_enemy"].number_value() < 1)
        ctx.report(file, "max_enemy", "must be at least 1: no mob would ever come");
    const Json& rate = s["gen_rate"];
    // The negated comparison also catches NaN, which a plain <= 0 would let through.
    if (rate.is_number() && !(rate.number_value() > 0)) {
        ctx.report(file, "gen_rate", "must be above 0 seconds between mobs");
    } else if (rate.is_number() && rate.number_value() > kSlowestGenRate) {
        ctx.report(file, "gen_rate",
                   "must be at most 60 seconds between mobs; slower, the stage stands empty");
    }
}

// No problem ends the check early, so a single run can report several; later blocks therefore test
// a value's type again before they rely on it.
void checkStage(CheckContext& ctx, const std::string& file, const Json& s) {
    const std::string itemOnly =
        "is read from the item model, never from a stage (list items in \"drop_items\")";
    ctx.knownMembers(file, "", s, kStageMembers, {{"drop_odd", itemOnly}, {"drop_img", itemOnly}});
    for (const char* key : {"bgm", "bg_sprite", "attr"}) ctx.typed(file, "", s, key, Json::Type::String);
    for (const char* key : {"movable_top", "item_drop_delay", "dest_power", "model_id", "player_model",
                            "max_enemy", "gen_rate", "boss"}) {
        ctx.typed(file, "", s, key, Json::Type::Number);
    }
    for (const char* key : {"drop_items", "enemy"}) ctx.typed(file, "", s, key, Json::Type::Array);
    ctx.typed(file, "", s, "bad_end", Json::Type::Bool);
    if (s.has("bgm")) ctx.needSound(file, "bgm", s["bgm"], true);
    if (s.has("bg_sprite")) ctx.needImage(file, "bg_sprite", s["bg_sprite"]);
    if (s["attr"].is_string()) {
        const std::string a = s["attr"].string_value();
        if (a != "pure" && a != "gyaru" && a != "subcul" && a != "share")
            ctx.report(file, "attr", "must be pure, gyaru, subcul or share");
    }
    // isInteger comes before int_value() so that a number outside the int range is refused without
    // being converted: 0.5 and 3000000000 fail on the first test, 0 on the second.
    if (!s["dest_power"].is_number()) {
        ctx.report(file, "dest_power",
                   "missing: without a target the stage has no meter and can never be cleared");
    } else if (!isInteger(s["dest_power"]) || s["dest_power"].int_value() < 1) {
        ctx.report(file, "dest_power", "must be a positive integer");
    }
    checkPlayableNumbers(ctx, file, s);
    // A stage that names no form, or names it with a non-number, is held to form 1, so the lookup
    // always has an id to test.
    const int playerModel = s["player_model"].is_number() ? s["player_model"].int_value() : 1;
    if (!ctx.players.count(playerModel))
        ctx.report(file, "player_model", "no player form " + std::to_string(playerModel));
    const Json& pool = s["enemy"];
    bool scoring = false;
    // The order of the branches matters: the id is known to exist before at() reads it, and a boss
    // in the pool is reported without counting as a source of Velmira.
    for (size_t i = 0; i < pool.array_items().size(); ++i) {
        const int id = pool[i].int_value();
        if (!pool[i].is_number() || !ctx.enemies.count(id)) {
            ctx.report(file, at("enemy", i), "names no mob model");
        } else if (id >= 113 && id <= 116) {
            ctx.report(file, at("enemy", i), "a boss does not belong in the mob pool (use \"boss\")");
        } else if (ctx.enemies.at(id)["model"]["velmira"].int_value() > 0) {
            scoring = true;
        }
    }
    if (s.has("boss")) {
        const int b = s["boss"].int_value();
        if (!ctx.enemies.count(b) || !ctx.enemies.at(b)["model"]["is_boss"].bool_value())
            ctx.report(file, "boss", "names no boss model");
    }
    const Json& drops = s["drop_items"];
    for (size_t i = 0; i < drops.array_items().size(); ++i) {
        const int id = drops[i].int_value();
        if (!drops[i].is_number() || !ctx.items.count(id)) {
            ctx.report(file, at("drop_items", i), "names no item");
        } else if (!ctx.items.at(id)["model"]["drop_odd"].is_number() ||
                   !ctx.items.at(id)["model"]["drop_img"].is_string()) {
            ctx.report(file, at("drop_items", i),
                       "item " + std::to_string(id) + " has no \"drop_odd\" or \"drop_img\" and never drops");
        }
    }
    const bool tutorial = file == "json/Stage/tutorial.json";
    // Without a scoring mob, keepsAhead in checkBadEndChoice could not become true either, so that
    // check runs only when scoring holds and one cause is not reported twice. The tutorial is
    // excused from needing a scoring mob, yet a pool that has one still gets the balance test.
    if (!tutorial && s["dest_power"].is_number() && !scoring) {
        ctx.report(file, "enemy", "no mob in the pool gives Velmira, so \"dest_power\" cannot be reached");
    } else if (scoring) {
        checkBadEndChoice(ctx, file, s);
    }
    const int model = s["model_id"].int_value();
    const Json& evol = s["evol_id"];
    if (evol.is_number()) {
        if (!ctx.players.count(evol.int_value()))
            ctx.report(file, "evol_id",
                       "no player form " + std::to_string(evol.int_value()) + " (no evolution would happen)");
    } else if (evol.is_array()) {
        if (model != 5 && model != 10 && model != 16)
            ctx.report(file, "evol_id", "an array only chooses a target on stages of form 5, 10 or 16");
    } else if (s.has("evol_id")) {
        ctx.report(file, "evol_id", "must be a number or an array");
    }
    const Json& clear = s["clear_script"];
    if (clear.is_string()) {
        if (!ctx.scenarios.count(clear.string_value()))
            ctx.report(file, "clear_script", "scenario \"" + clear.string_value() + "\" does not exist");
    } else if (clear.is_array()) {
        // Maps a form to how many scenarios it chooses among. For form 2, a list of two is
        // reported, since 2 is less than 3, while three or more pass; a form outside the map gets
        // the other report and its list length is not looked at.
        const std::map<int, size_t> wanted = {{2, 3}, {5, 2}, {10, 3}, {16, 2}};
        if (!wanted.count(model)) {
            ctx.report(file, "clear_script",
                       "an array only chooses a scenario on stages of form 2, 5, 10 or 16");
        } else if (clear.array_items().size() < wanted.at(model)) {
            ctx.report(file, "clear_script",
                       "form " + std::to_string(model) + " chooses among " +
                           std::to_string(wanted.at(model)) +
                           " scenarios; a short list leaves the story with no scenario");
        }
        for (size_t i = 0; i < clear.array_items().size(); ++i) {
            if (!clear[i].is_string() || !ctx.scenarios.count(clear[i].string_value()))
                ctx.report(file, at("clear_script", i), "names no scenario file");
        }
    } else {
        ctx.report(file, "clear_script", "missing: the clear would open an empty story");
    }
}

}  // namespace

void checkStages(CheckContext& ctx) {
    for (const auto& [file, s] : ctx.stages) checkStage(ctx, file, s);
    // A missing stage is reported under the path it should have, as there is no file to point at.
    for (const char* need : {"json/Stage/tutorial.json", "json/Stage/share1.json"}) {
        if (!ctx.stages.count(need))
            ctx.report(need, "", "stage is missing (the title and the tutorial need it)");
    }
}

}  // namespace content
