/*
 * Loads the player and enemy models into the context, then reports what in them breaks the rules
 * for their kind. checkUnitModels fills both maps before it looks at a single model, then hands
 * every entry to checkUnit, which takes the kind from the id: up to 100 a player form, above that
 * a mob, 113 to 116 a boss. checkUnit works from members to sprite sheet to animations to attack
 * images, and the sheet it parses on the way decides which frame names count as present. Findings
 * go to ctx.report and the check carries on, skipping what depends on an unusable value.
 * checkTutorialStage reads ctx.enemies afterwards, so it has to run later.
 */
#include "tools/content-check/UnitModelCheck.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/content-check/PlistFrames.h"

namespace content {

namespace {

namespace fs = std::filesystem;
using Json = engine::Json;

// What the game reads of a model, by kind: a player form's members are read
// by the player manager, the evolution scene and the albums, a mob's and a
// boss's by the enemy manager, the hunt and the albums.
const std::vector<std::string> kFormMembers = {"model_id",   "plist",   "animations", "se",
                                               "album_face", "id_card", "evol_ment",  "name"};
const std::vector<std::string> kMobMembers = {
    "model_id", "plist", "animations", "velmira", "attr_pure", "attr_gyaru", "attr_subcul", "is_boss",
    "idle_ments", "die_ments", "album_face", "id_card",
    // The game shows no mob name, but the art generator draws it on the ID card.
    "name"};
// Bounds no real animation comes near: shipped ones hold a few frames of at
// most half a second each.
constexpr double kSlowestFrameRate = 10;
constexpr size_t kMostFrames = 1000;

const std::vector<std::string> kAnimationMembers = {"name", "frames", "frame_rate", "disable_repeat"};

// Members of the other kind are reported as such: moving a form's member to a
// mob (or back) is a likelier slip than a misspelling.
void checkMembers(CheckContext& ctx, const std::string& file, const Json& m, bool player) {
    const std::vector<std::string>& own = player ? kFormMembers : kMobMembers;
    const std::vector<std::string>& other = player ? kMobMembers : kFormMembers;
    const std::string message = player ? "is read only for mobs and bosses, never for a player form"
                                       : "is read only for player forms, never for a mob or a boss";
    // Members both kinds share, such as "name", land in this map too. They are in own as well, so
    // the message fits only while knownMembers looks in own before it looks here.
    std::map<std::string, std::string> elsewhere;
    for (const auto& key : other) elsewhere.emplace(key, message);
    ctx.knownMembers(file, "", m, own, elsewhere);
}

// The id alone picks the rules, not the folder the model came from: a file in the player folder
// with id 105 is held to the mob rules from here on.
void checkUnit(CheckContext& ctx, const std::string& file, const Json& m) {
    const int id = m["model_id"].int_value();
    const bool player = id <= 100;
    const bool boss = id >= 113 && id <= 116;
    // These loops cover the members of both kinds and look at the type alone. Whether a member has
    // to be there is asked further down, where the kind matters.
    for (const char* key : {"plist", "se", "album_face", "id_card", "evol_ment", "name"})
        ctx.typed(file, "", m, key, Json::Type::String);
    for (const char* key : {"velmira", "attr_pure", "attr_gyaru", "attr_subcul"})
        ctx.typed(file, "", m, key, Json::Type::Number);
    for (const char* key : {"idle_ments", "die_ments", "animations"})
        ctx.typed(file, "", m, key, Json::Type::Array);
    ctx.typed(file, "", m, "is_boss", Json::Type::Bool);
    checkMembers(ctx, file, m, player);

    // The id decides and the flag has to agree, both ways: id 115 without the flag is reported
    // here, id 105 with it by the next test, and so is a player form that sets it.
    if (boss && !m["is_boss"].bool_value())
        ctx.report(file, "is_boss", "a boss (ids 113 to 116) must have \"is_boss\": true");
    if (!boss && m["is_boss"].bool_value()) ctx.report(file, "is_boss", "only ids 113 to 116 are bosses");
    ctx.needImage(file, "album_face", m["album_face"]);
    if (m.has("id_card")) ctx.needImage(file, "id_card", m["id_card"]);
    if (player) {
        for (const char* key : {"name", "evol_ment", "se"}) {
            if (!m[key].is_string())
                ctx.report(file, key, "a player form needs a string \"" + std::string(key) + "\"");
        }
        // Asked only for a string, because a missing or mistyped "se" has just been reported by
        // the loop above.
        if (m["se"].is_string()) ctx.needSound(file, "se", m["se"], false);
    } else {
        if (!m["velmira"].is_number())
            ctx.report(file, "velmira", "a mob needs a number \"velmira\" (points for hunting it)");
        // Both lists may be absent or empty, as the loop then has nothing to visit; a line that is
        // there must hold text.
        for (const char* key : {"idle_ments", "die_ments"}) {
            const Json& lines = m[key];
            for (size_t i = 0; i < lines.array_items().size(); ++i) {
                if (!lines[i].is_string() || lines[i].string_value().empty())
                    ctx.report(file, at(key, i), "must be a non-empty line");
            }
        }
    }

    // haveSheet turns true only once the file has been found and parsed. Without it every frame
    // name below would be reported as missing on top of the one real problem.
    PlistFrames sheet;
    bool haveSheet = false;
    if (m["plist"].is_string()) {
        const std::string plist = m["plist"].string_value();
        std::string error;
        if (!ctx.exists(plist)) {
            ctx.report(file, "plist", "sprite sheet \"" + plist + "\" does not exist");
        } else if (!sheet.read((fs::path(ctx.root()) / plist).string(), &error)) {
            // From here on problems are filed under the sheet's own path, since the fault lies in
            // that file and not in the model that names it.
            ctx.report(plist, "", error);
        } else {
            haveSheet = true;
            if (!sheet.formatReadable())
                ctx.report(plist, "metadata.format",
                           "is not a format the game reads (0 to 3): none of its frames loads");
            // The texture name counts from the sheet's folder: "a/b.plist" with texture "b.png"
            // gives "a/b.png". generic_string keeps forward slashes on every platform.
            const std::string texture = (fs::path(plist).parent_path() / sheet.texture()).generic_string();
            // The empty name is tested first because joining it to the folder gives the folder's
            // own path, which may well exist.
            if (sheet.texture().empty() || !ctx.exists(texture))
                ctx.report(plist, "metadata.textureFileName", "texture \"" + texture + "\" does not exist");
            else if (const std::string& problem = ctx.contentProblem(texture); !problem.empty())
                ctx.report(plist, "metadata.textureFileName", "texture \"" + texture + "\" " + problem);
        }
    } else {
        ctx.report(file, "plist", "needs a sprite sheet");
    }

    // The game asks only for these names; any other entry is never shown.
    const std::set<std::string> played =
        player ? std::set<std::string>{"stop", "walk", "attack"}
               : std::set<std::string>{"stop", "walk", "feel", "damaged", "die"};
    std::set<std::string> names;
    const Json& anims = m["animations"];
    for (size_t i = 0; i < anims.array_items().size(); ++i) {
        const Json& a = anims[i];
        const std::string w = at("animations", i);
        if (!a.is_object()) {
            ctx.report(file, w, "must be an object");
            continue;
        }
        ctx.knownMembers(file, w, a, kAnimationMembers);
        ctx.typed(file, w, a, "name", Json::Type::String);
        ctx.typed(file, w, a, "frame_rate", Json::Type::Number);
        ctx.typed(file, w, a, "disable_repeat", Json::Type::Bool);
        const std::string name = a["name"].string_value();
        // The name is recorded before the frames are looked at, so an animation with bad frames is
        // not also reported as absent at the end.
        if (!names.insert(name).second)
            ctx.report(file, at(w, "name"), "\"" + name + "\" is defined twice; only the first is used");
        if (!played.count(name))
            ctx.report(file, at(w, "name"), "\"" + name + "\" is not an animation this kind of unit plays");
        // Written as "not above 0" so that NaN, which fails every comparison, is caught along with
        // zero and negative values. The number is seconds per frame, so a larger one plays slower.
        if (a["frame_rate"].is_number() && !(a["frame_rate"].number_value() > 0))
            ctx.report(file, at(w, "frame_rate"), "must be above 0 seconds per frame");
        if (a["frame_rate"].is_number() && a["frame_rate"].number_value() > kSlowestFrameRate)
            ctx.report(file, at(w, "frame_rate"),
                       "must be at most " + std::to_string(int(kSlowestFrameRate)) +
                           " seconds per frame; slower, the unit looks frozen");
        if (!a["frames"].is_array() || a["frames"].array_items().empty()) {
            ctx.report(file, at(w, "frames"), "must be a non-empty array of frame names");
            continue;
        }
        // Leaving here gives an overlong list one report instead of a possible one for each of its
        // entries.
        if (a["frames"].array_items().size() > kMostFrames) {
            ctx.report(file, at(w, "frames"),
                       "holds " + std::to_string(a["frames"].array_items().size()) +
                           " frames; an animation may have at most " + std::to_string(kMostFrames));
            continue;
        }
        for (size_t f = 0; f < a["frames"].array_items().size(); ++f) {
            const Json& fr = a["frames"][f];
            if (!fr.is_string()) {
                ctx.report(file, at(at(w, "frames"), f), "must be a frame name string");
            } else if (haveSheet && sheet.frame(fr.string_value()) == PlistFrames::Frame::Missing) {
                ctx.report(file, at(at(w, "frames"), f),
                           "frame \"" + fr.string_value() + "\" is not in " + m["plist"].string_value());
            } else if (haveSheet && sheet.formatReadable() &&
                       sheet.frame(fr.string_value()) == PlistFrames::Frame::Broken) {
                // A broken frame is reported only when the sheet's format is readable; otherwise
                // the single report on metadata.format already covers all its frames. A missing
                // name is reported either way.
                ctx.report(file, at(at(w, "frames"), f),
                           "frame \"" + fr.string_value() + "\" in " + m["plist"].string_value() +
                               " has a size the game cannot use (zero, negative, not finite or too large), "
                               "so it is skipped");
            }
        }
        // An empty list has already left the loop, so this fires for a mob whose "stop" has
        // exactly one frame.
        if (name == "stop" && !player && a["frames"].array_items().size() < 2) {
            ctx.report(file, at(w, "frames"),
                       "a mob's \"stop\" wants several frames (one is picked at random)");
        }
    }
    // The same names as in played, kept in a vector so that reports come out in this order. Change
    // both together: a name added only here would be demanded when absent and rejected when
    // present.
    const std::vector<std::string> needed =
        player ? std::vector<std::string>{"stop", "walk", "attack"}
               : std::vector<std::string>{"stop", "walk", "feel", "damaged", "die"};
    for (const auto& n : needed) {
        if (!names.count(n)) ctx.report(file, "animations", "has no \"" + n + "\" animation");
    }

    if (player) {
        // The attack of a form draws its projectile images by model id.
        static const std::set<int> one = {1, 6, 18, 2, 5, 12, 15, 17, 4, 10, 13};
        // The two sets do not overlap. Id 6 asks for 06_att.png, id 7 for 07_att_1.png to
        // 07_att_3.png; ids 3, 8 and 14 are in neither set, so no image is asked of them.
        static const std::set<int> three = {7, 9, 11, 16};
        char buf[64];
        if (one.count(id)) {
            std::snprintf(buf, sizeof buf, "res/Stage/Effect/%02d_att.png", id);
            if (!ctx.exists(buf)) ctx.report(file, "model_id", std::string("the form's attack needs ") + buf);
        }
        if (three.count(id)) {
            for (int v = 1; v <= 3; ++v) {
                std::snprintf(buf, sizeof buf, "res/Stage/Effect/%02d_att_%d.png", id, v);
                if (!ctx.exists(buf))
                    ctx.report(file, "model_id", std::string("the form's attack needs ") + buf);
            }
        }
    }
}

}  // namespace

// Both folders are loaded before the loops because the enemy loop looks for its ids among the
// players.
void checkUnitModels(CheckContext& ctx) {
    ctx.players = ctx.loadModels("Player");
    ctx.enemies = ctx.loadModels("Enemy");
    for (const auto& [id, entry] : ctx.players) {
        const std::string file = entry["file"].string_value();
        if (id > 100)
            ctx.report(file, "model_id",
                       "player forms use ids up to 100; " + std::to_string(id) + " would be a mob");
        // Runs even when the id was just reported as out of range, so such a file can draw further
        // reports by the other kind's rules.
        checkUnit(ctx, file, entry["model"]);
    }
    for (const auto& [id, entry] : ctx.enemies) {
        const std::string file = entry["file"].string_value();
        if (id <= 100)
            ctx.report(file, "model_id",
                       "mob ids start at 101; " + std::to_string(id) + " would be a player form");
        if (ctx.players.count(id))
            ctx.report(file, "model_id", "id " + std::to_string(id) + " is also a player form");
        checkUnit(ctx, file, entry["model"]);
    }
    // Gaps are filed under the folder's FileList.json, as an absent id has no model file to name.
    // The ranges ask for 18 forms and, below, for 12 mobs and 4 bosses.
    for (int id = 1; id <= 18; ++id) {
        if (!ctx.players.count(id))
            ctx.report("json/Player/FileList.json", "", "no player form with id " + std::to_string(id));
    }
    for (int id = 101; id <= 116; ++id) {
        if (!ctx.enemies.count(id))
            ctx.report("json/Enemy/FileList.json", "", "no mob or boss with id " + std::to_string(id));
    }
}

}  // namespace content
