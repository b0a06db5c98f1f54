/*
 * Loads the items into the context and reports what is wrong with each one's members, value types,
 * pictures and summon data, then reports any id from 1 to 9 that did not load. The summon branch
 * looks mob ids up in ctx.enemies, so that table has to be filled beforehand. ctx.items keeps the
 * loaded items after the call.
 */
#include "tools/content-check/ItemCheck.h"

#include <string>
#include <vector>

namespace content {

using Json = engine::Json;

namespace {

// "second_tab" is our own flag for the item dialog's second tab; the rest is
// what the item manager, the drops and the dialog read.
const std::vector<std::string> kItemMembers = {"model_id", "name",     "list_img",   "drop_img",
                                               "drop_odd", "mob_list", "summon_cnt", "second_tab"};

}  // namespace

void checkItems(CheckContext& ctx) {
    ctx.items = ctx.loadModels("Item");
    for (const auto& [id, entry] : ctx.items) {
        const std::string file = entry["file"].string_value();
        const Json& m = entry["model"];
        ctx.knownMembers(file, "", m, kItemMembers);
        ctx.typed(file, "", m, "name", Json::Type::String);
        ctx.typed(file, "", m, "drop_odd", Json::Type::Number);
        ctx.typed(file, "", m, "mob_list", Json::Type::Array);
        ctx.typed(file, "", m, "summon_cnt", Json::Type::Number);
        // The item dialog lists an item on its second tab only when this flag is a number.
        ctx.typed(file, "", m, "second_tab", Json::Type::Number);
        if (!m["name"].is_string()) ctx.report(file, "name", "needs a string name (shown in messages)");
        ctx.needImage(file, "list_img", m["list_img"]);
        ctx.needImage(file, "drop_img", m["drop_img"]);
        const bool summon = id >= 4 && id <= 6;
        if (summon) {
            if (!m["mob_list"].is_array() || m["mob_list"].array_items().empty())
                ctx.report(file, "mob_list", "a summon item needs a non-empty \"mob_list\"");
            if (!m["summon_cnt"].is_number() || m["summon_cnt"].int_value() < 1)
                ctx.report(file, "summon_cnt", "a summon item needs a positive \"summon_cnt\"");
            const Json& list = m["mob_list"];
            // This loop also runs after the report above: an empty list has nothing to visit, so
            // it yields that one message.
            for (size_t i = 0; i < list.array_items().size(); ++i) {
                const int mob = list[i].int_value();
                // Ids 113 to 116 are refused even when ctx.enemies holds them, so 112 and 117 can
                // pass but 113 and 116 cannot.
                if (!list[i].is_number() || !ctx.enemies.count(mob) || (mob >= 113 && mob <= 116)) {
                    ctx.report(file, at("mob_list", i), "names no mob model");
                }
            }
        } else if (m.has("mob_list") || m.has("summon_cnt")) {
            ctx.report(file, "mob_list", "only items 4 to 6 summon; this list is never used");
        }
    }
    // Counts through the fixed ids because a missing item has no entry for the loop above to
    // visit.
    for (int id = 1; id <= 9; ++id) {
        if (!ctx.items.count(id))
            ctx.report("json/Item/FileList.json", "", "no item with id " + std::to_string(id));
    }
}

}  // namespace content
