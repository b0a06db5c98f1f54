/*
 * Checks three list files in turn: the story album, the special album and the credits. A table
 * from story id to scenario file is built first out of ctx.scenarios; the special album looks its
 * ids up there, while the story album goes to the scenario it names and compares the ids. Problems
 * are reported under the path of the entry, and one bad entry does not stop the rest from being
 * checked.
 */
#include "tools/content-check/AlbumCheck.h"

#include <map>
#include <string>
#include <vector>

namespace content {

using Json = engine::Json;

namespace {

// "title" is never shown by the game: the art generator draws it on the
// entry's button (story album) or on its picture (special album).
const std::vector<std::string> kStoryEntry = {"model_id", "sprite", "script", "title"};
const std::vector<std::string> kSpecialEntry = {"model_id", "scenario_id", "sprite", "title"};
const std::vector<std::string> kCreditSection = {"title", "list"};

}  // namespace

void checkAlbums(CheckContext& ctx) {
    std::map<int, std::string> storyIds;
    // emplace keeps the first file when two scenarios share an id; only the presence of an id
    // matters below, so a duplicate changes nothing here.
    for (const auto& [file, sc] : ctx.scenarios) storyIds.emplace(sc["model_id"].int_value(), file);
    const std::string albumFile = "json/Etc/album.json";
    const Json album = ctx.readJson(albumFile, true);
    // Null is skipped because readJson has already reported the missing or unparsable file.
    if (!album.is_null() && !album.is_array())
        ctx.report(albumFile, "", "must be an array (the story album does not open otherwise)");
    for (size_t i = 0; i < album.array_items().size(); ++i) {
        const Json& e = album[i];
        const std::string w = at("", i);
        ctx.knownMembers(albumFile, w, e, kStoryEntry);
        if (!e["model_id"].is_number()) ctx.report(albumFile, at(w, "model_id"), "must be a story id");
        ctx.needImage(albumFile, at(w, "sprite"), e["sprite"]);
        // The count test must stay ahead of the branch below: operator[] on the map would insert
        // an empty scenario for an unknown name, and later checks would see it.
        if (!e["script"].is_string() || !ctx.scenarios.count(e["script"].string_value())) {
            ctx.report(albumFile, at(w, "script"), "names no scenario file");
        } else if (ctx.scenarios[e["script"].string_value()]["model_id"].int_value() !=
                   e["model_id"].int_value()) {
            ctx.report(albumFile, at(w, "model_id"),
                       "differs from the story id of " + e["script"].string_value() +
                           " (the entry would never open)");
        }
    }
    const std::string tokuFile = "json/Etc/toku_album.json";
    const Json toku = ctx.readJson(tokuFile, true);
    if (!toku.is_null() && !toku.is_array())
        ctx.report(tokuFile, "", "must be an array (the special album does not open otherwise)");
    for (size_t i = 0; i < toku.array_items().size(); ++i) {
        const Json& e = toku[i];
        const std::string w = at("", i);
        ctx.knownMembers(tokuFile, w, e, kSpecialEntry);
        // Ids count from 1 in list order: the entry at index 2 must carry model_id 3, so inserting
        // an entry renumbers those after it.
        if (e["model_id"].int_value() != int(i) + 1)
            ctx.report(tokuFile, at(w, "model_id"),
                       "must be " + std::to_string(i + 1) + " (its place in the list)");
        if (!e["scenario_id"].is_number() || !storyIds.count(e["scenario_id"].int_value()))
            ctx.report(tokuFile, at(w, "scenario_id"), "names no story id");
        ctx.needImage(tokuFile, at(w, "sprite"), e["sprite"]);
    }
    const std::string creditFile = "json/Etc/credit.json";
    const Json credit = ctx.readJson(creditFile, true);
    if (!credit.is_null() && !credit.is_array()) ctx.report(creditFile, "", "must be an array of sections");
    for (size_t i = 0; i < credit.array_items().size(); ++i) {
        ctx.knownMembers(creditFile, at("", i), credit[i], kCreditSection);
        // typed passes a missing member, so a section without a title or a list is not reported by
        // these two lines.
        ctx.typed(creditFile, at("", i), credit[i], "title", Json::Type::String);
        ctx.typed(creditFile, at("", i), credit[i], "list", Json::Type::Array);
        for (size_t j = 0; j < credit[i]["list"].array_items().size(); ++j) {
            if (!credit[i]["list"][j].is_string())
                ctx.report(creditFile, at(at(at("", i), "list"), j), "must be a name string");
        }
    }
}

}  // namespace content
