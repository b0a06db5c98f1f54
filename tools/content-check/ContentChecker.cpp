#include "tools/content-check/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "tools/content-check/LocalizedStrings.h"
#include "tools/content-check/PlistFrames.h"

namespace content {

namespace fs = std::filesystem;
using Json = engine::Json;

namespace {

const char* const kScenarioDir = "json/Scenario/";
const char* const kHandOverWords[] = {"name_input", "tutorial", "title", "ending"};
const char* const kActions[] = {"add_sprite", "remove_sprite", "scale_sprite", "move_sprite", "show",   "hide",
                                "set_flag",   "fade_in",       "fade_out",     "shine",       "screen_shake",
                                "blind_vertical", "pause"};
// Pauses the tutorial phases wait for, plus the one that lets the player use
// the item (the talk covers the stage and takes every tap while it runs).
const int kTutorialPauses = 10;

std::string at(const std::string& where, const std::string& key) { return where.empty() ? key : where + "." + key; }
std::string at(const std::string& where, size_t index) { return where + "[" + std::to_string(index) + "]"; }

bool isFileTarget(const std::string& t) { return t.size() > 5 && t.compare(t.size() - 5, 5, ".json") == 0; }
bool isWord(const std::string& t) {
    return std::find(std::begin(kHandOverWords), std::end(kHandOverWords), t) != std::end(kHandOverWords);
}

const char* typeName(Json::Type t) {
    switch (t) {
        case Json::Type::Null: return "null";
        case Json::Type::Number: return "a number";
        case Json::Type::Bool: return "a bool";
        case Json::Type::String: return "a string";
        case Json::Type::Array: return "an array";
        case Json::Type::Object: return "an object";
    }
    return "?";
}

bool isInteger(const Json& v) { return v.is_number() && v.number_value() == double(int(v.number_value())); }

// Counts printf conversions; "%%" is a literal percent and not counted.
int conversions(const std::string& text, bool* onlyS) {
    int n = 0;
    *onlyS = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') { ++i; continue; }
        ++n;
        if (i + 1 >= text.size() || text[i + 1] != 's') *onlyS = false;
    }
    return n;
}

}  // namespace

ContentChecker::ContentChecker(std::string resourcesDir) : root_(std::move(resourcesDir)) {}

void ContentChecker::report(const std::string& file, const std::string& where, const std::string& message) {
    problems_.push_back({file, where, message});
}

bool ContentChecker::exists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(root_) / path, ec);
}

Json ContentChecker::readJson(const std::string& path, bool required) {
    std::ifstream in(fs::path(root_) / path, std::ios::binary);
    if (!in) {
        if (required) report(path, "", "file is missing");
        return Json();
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string error;
    Json value = Json::parse(buf.str(), &error);
    if (value.is_null()) report(path, "", "not valid JSON: " + error);
    return value;
}

void ContentChecker::typed(const std::string& file, const std::string& where, const Json& obj, const char* key,
                           Json::Type type) {
    if (!obj.has(key)) return;
    const Json& v = obj[key];
    if (v.type() != type) {
        report(file, at(where, key), std::string("must be ") + typeName(type) + ", is " + typeName(v.type()) +
                                         " (the game treats it as absent)");
    }
}

void ContentChecker::needFile(const std::string& file, const std::string& where, const Json& value, const char* what) {
    if (!value.is_string()) {
        report(file, where, std::string("must be a string naming ") + what);
    } else if (!exists(value.string_value())) {
        report(file, where, std::string(what) + " \"" + value.string_value() + "\" does not exist");
    }
}

void ContentChecker::needImage(const std::string& file, const std::string& where, const Json& value) {
    // A path holding a text marker is only known in play.
    if (value.is_string() && value.string_value().find("/$ ") != std::string::npos) return;
    if (value.is_string() && value.string_value().empty()) return;
    needFile(file, where, value, "image");
}

void ContentChecker::needSound(const std::string& file, const std::string& where, const Json& value, bool music) {
    if (!value.is_string()) {
        report(file, where, "must be a string naming a sound");
        return;
    }
    if (value.string_value().empty()) return;  // "" stops the sound
    const std::string path = value.string_value() + (music ? ".ogg" : ".wav");
    if (!exists(path)) report(file, where, std::string(music ? "music" : "sound effect") + " \"" + path + "\" does not exist");
}

std::vector<ContentProblem> ContentChecker::run() {
    problems_.clear();
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        report(root_, "", "is not a folder");
        return problems_;
    }
    checkEveryJsonParses();
    checkUnits();
    checkItems();
    checkStages();
    checkScenarios();
    checkTutorialTalk();
    checkTutorialStage();
    checkEvolutionBranches();
    checkReachability();
    checkAlbums();
    checkStrings();
    checkFixedFiles();
    return problems_;
}

void ContentChecker::checkEveryJsonParses() {
    std::error_code ec;
    const fs::path json = fs::path(root_) / "json";
    if (!fs::is_directory(json, ec)) {
        report("json", "", "folder is missing");
        return;
    }
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(json, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            files.push_back(fs::relative(e.path(), root_).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const Json v = readJson(f, true);
        if (f.rfind("json/Stage/", 0) == 0 && v.is_object()) stages_[f] = v;
        if (f.rfind(kScenarioDir, 0) == 0 && !v.is_null()) scenarios_[f] = v;
    }
}

std::map<int, Json> ContentChecker::loadModels(const std::string& folder) {
    std::map<int, Json> models;
    const std::string listPath = "json/" + folder + "/FileList.json";
    const Json list = readJson(listPath, true);
    if (!list.is_array()) {
        if (!list.is_null()) report(listPath, "", "must be an array of file names");
        return models;
    }
    std::map<int, std::string> firstFile;
    for (size_t i = 0; i < list.array_items().size(); ++i) {
        const Json& name = list[i];
        if (!name.is_string()) {
            report(listPath, at("", i), "must be a file name string");
            continue;
        }
        const std::string file = "json/" + folder + "/" + name.string_value();
        const Json model = readJson(file, true);
        if (model.is_null()) continue;
        if (!model.is_object()) {
            report(file, "", "must be a JSON object");
            continue;
        }
        if (!model["model_id"].is_number()) {
            report(file, "model_id", "must be a number (a model without one is never used)");
            continue;
        }
        const int id = model["model_id"].int_value();
        if (firstFile.count(id)) {
            report(file, "model_id", "id " + std::to_string(id) + " is already used by " + firstFile[id] +
                                         " (only the first file of an id is loaded)");
            continue;
        }
        firstFile[id] = file;
        models[id] = Json(Json::object{{"file", file}, {"model", model}});
    }
    return models;
}

void ContentChecker::checkUnit(const std::string& file, const Json& m) {
    const int id = m["model_id"].int_value();
    const bool player = id <= 100;
    const bool boss = id >= 113 && id <= 116;
    for (const char* key : {"plist", "se", "album_face", "id_card", "evol_ment", "name"}) typed(file, "", m, key, Json::Type::String);
    for (const char* key : {"velmira", "attr_pure", "attr_gyaru", "attr_subcul"}) typed(file, "", m, key, Json::Type::Number);
    for (const char* key : {"idle_ments", "die_ments", "animations"}) typed(file, "", m, key, Json::Type::Array);
    typed(file, "", m, "is_boss", Json::Type::Bool);

    if (boss && !m["is_boss"].bool_value()) report(file, "is_boss", "a boss (ids 113 to 116) must have \"is_boss\": true");
    if (!boss && m["is_boss"].bool_value()) report(file, "is_boss", "only ids 113 to 116 are bosses");
    needImage(file, "album_face", m["album_face"]);
    if (m.has("id_card")) needImage(file, "id_card", m["id_card"]);
    if (player) {
        for (const char* key : {"name", "evol_ment", "se"}) {
            if (!m[key].is_string()) report(file, key, "a player form needs a string \"" + std::string(key) + "\"");
        }
        if (m["se"].is_string()) needSound(file, "se", m["se"], false);
    } else {
        if (!m["velmira"].is_number()) report(file, "velmira", "a mob needs a number \"velmira\" (points for hunting it)");
        for (const char* key : {"idle_ments", "die_ments"}) {
            const Json& lines = m[key];
            for (size_t i = 0; i < lines.array_items().size(); ++i) {
                if (!lines[i].is_string() || lines[i].string_value().empty()) report(file, at(key, i), "must be a non-empty line");
            }
        }
    }

    PlistFrames sheet;
    bool haveSheet = false;
    if (m["plist"].is_string()) {
        const std::string plist = m["plist"].string_value();
        std::string error;
        if (!exists(plist)) {
            report(file, "plist", "sprite sheet \"" + plist + "\" does not exist");
        } else if (!sheet.read((fs::path(root_) / plist).string(), &error)) {
            report(plist, "", error);
        } else {
            haveSheet = true;
            const std::string texture = (fs::path(plist).parent_path() / sheet.texture()).generic_string();
            if (sheet.texture().empty() || !exists(texture)) report(plist, "metadata.textureFileName", "texture \"" + texture + "\" does not exist");
        }
    } else {
        report(file, "plist", "needs a sprite sheet");
    }

    std::set<std::string> names;
    const Json& anims = m["animations"];
    for (size_t i = 0; i < anims.array_items().size(); ++i) {
        const Json& a = anims[i];
        const std::string w = at("animations", i);
        if (!a.is_object()) {
            report(file, w, "must be an object");
            continue;
        }
        typed(file, w, a, "name", Json::Type::String);
        typed(file, w, a, "frame_rate", Json::Type::Number);
        typed(file, w, a, "disable_repeat", Json::Type::Bool);
        const std::string name = a["name"].string_value();
        if (!names.insert(name).second) report(file, at(w, "name"), "\"" + name + "\" is defined twice; only the first is used");
        if (!a["frames"].is_array() || a["frames"].array_items().empty()) {
            report(file, at(w, "frames"), "must be a non-empty array of frame names");
            continue;
        }
        for (size_t f = 0; f < a["frames"].array_items().size(); ++f) {
            const Json& fr = a["frames"][f];
            if (!fr.is_string()) {
                report(file, at(at(w, "frames"), f), "must be a frame name string");
            } else if (haveSheet && !sheet.has(fr.string_value())) {
                report(file, at(at(w, "frames"), f), "frame \"" + fr.string_value() + "\" is not in " + m["plist"].string_value());
            }
        }
        if (name == "stop" && !player && a["frames"].array_items().size() < 2) {
            report(file, at(w, "frames"), "a mob's \"stop\" wants several frames (one is picked at random)");
        }
    }
    const std::vector<std::string> needed = player ? std::vector<std::string>{"stop", "walk", "attack"}
                                                   : std::vector<std::string>{"stop", "walk", "feel", "damaged", "die"};
    for (const auto& n : needed) {
        if (!names.count(n)) report(file, "animations", "has no \"" + n + "\" animation");
    }

    if (player) {
        // The attack of a form draws its projectile images by model id.
        static const std::set<int> one = {1, 6, 18, 2, 5, 12, 15, 17, 4, 10, 13};
        static const std::set<int> three = {7, 9, 11, 16};
        char buf[64];
        if (one.count(id)) {
            std::snprintf(buf, sizeof buf, "res/Stage/Effect/%02d_att.png", id);
            if (!exists(buf)) report(file, "model_id", std::string("the form's attack needs ") + buf);
        }
        if (three.count(id)) {
            for (int v = 1; v <= 3; ++v) {
                std::snprintf(buf, sizeof buf, "res/Stage/Effect/%02d_att_%d.png", id, v);
                if (!exists(buf)) report(file, "model_id", std::string("the form's attack needs ") + buf);
            }
        }
    }
}

void ContentChecker::checkUnits() {
    players_ = loadModels("Player");
    enemies_ = loadModels("Enemy");
    for (const auto& [id, entry] : players_) {
        const std::string file = entry["file"].string_value();
        if (id > 100) report(file, "model_id", "player forms use ids up to 100; " + std::to_string(id) + " would be a mob");
        checkUnit(file, entry["model"]);
    }
    for (const auto& [id, entry] : enemies_) {
        const std::string file = entry["file"].string_value();
        if (id <= 100) report(file, "model_id", "mob ids start at 101; " + std::to_string(id) + " would be a player form");
        if (players_.count(id)) report(file, "model_id", "id " + std::to_string(id) + " is also a player form");
        checkUnit(file, entry["model"]);
    }
    for (int id = 1; id <= 18; ++id) {
        if (!players_.count(id)) report("json/Player/FileList.json", "", "no player form with id " + std::to_string(id));
    }
    for (int id = 101; id <= 116; ++id) {
        if (!enemies_.count(id)) report("json/Enemy/FileList.json", "", "no mob or boss with id " + std::to_string(id));
    }
}

void ContentChecker::checkItems() {
    items_ = loadModels("Item");
    for (const auto& [id, entry] : items_) {
        const std::string file = entry["file"].string_value();
        const Json& m = entry["model"];
        typed(file, "", m, "name", Json::Type::String);
        typed(file, "", m, "drop_odd", Json::Type::Number);
        typed(file, "", m, "mob_list", Json::Type::Array);
        typed(file, "", m, "summon_cnt", Json::Type::Number);
        if (!m["name"].is_string()) report(file, "name", "needs a string name (shown in messages)");
        needImage(file, "list_img", m["list_img"]);
        needImage(file, "drop_img", m["drop_img"]);
        const bool summon = id >= 4 && id <= 6;
        if (summon) {
            if (!m["mob_list"].is_array() || m["mob_list"].array_items().empty()) report(file, "mob_list", "a summon item needs a non-empty \"mob_list\"");
            if (!m["summon_cnt"].is_number() || m["summon_cnt"].int_value() < 1) report(file, "summon_cnt", "a summon item needs a positive \"summon_cnt\"");
            const Json& list = m["mob_list"];
            for (size_t i = 0; i < list.array_items().size(); ++i) {
                const int mob = list[i].int_value();
                if (!list[i].is_number() || !enemies_.count(mob) || (mob >= 113 && mob <= 116)) {
                    report(file, at("mob_list", i), "names no mob model");
                }
            }
        } else if (m.has("mob_list") || m.has("summon_cnt")) {
            report(file, "mob_list", "only items 4 to 6 summon; this list is never used");
        }
    }
    for (int id = 1; id <= 9; ++id) {
        if (!items_.count(id)) report("json/Item/FileList.json", "", "no item with id " + std::to_string(id));
    }
}

// ------------------------------------------------------------------ stages
void ContentChecker::checkStage(const std::string& file, const Json& s) {
    for (const char* key : {"bgm", "bg_sprite", "attr"}) typed(file, "", s, key, Json::Type::String);
    for (const char* key : {"movable_top", "item_drop_delay", "dest_power", "model_id", "player_model", "max_enemy",
                            "gen_rate", "boss"}) {
        typed(file, "", s, key, Json::Type::Number);
    }
    for (const char* key : {"drop_items", "enemy"}) typed(file, "", s, key, Json::Type::Array);
    typed(file, "", s, "bad_end", Json::Type::Bool);
    if (s.has("bgm")) needSound(file, "bgm", s["bgm"], true);
    if (s.has("bg_sprite")) needImage(file, "bg_sprite", s["bg_sprite"]);
    if (s["attr"].is_string()) {
        const std::string a = s["attr"].string_value();
        if (a != "pure" && a != "gyaru" && a != "subcul" && a != "share") report(file, "attr", "must be pure, gyaru, subcul or share");
    }
    if (!s["dest_power"].is_number()) {
        report(file, "dest_power", "missing: without a target the stage has no meter and can never be cleared");
    } else if (!isInteger(s["dest_power"]) || s["dest_power"].int_value() < 1) {
        report(file, "dest_power", "must be a positive integer");
    }
    const int playerModel = s["player_model"].is_number() ? s["player_model"].int_value() : 1;
    if (!players_.count(playerModel)) report(file, "player_model", "no player form " + std::to_string(playerModel));
    const Json& pool = s["enemy"];
    bool scoring = false;
    for (size_t i = 0; i < pool.array_items().size(); ++i) {
        const int id = pool[i].int_value();
        if (!pool[i].is_number() || !enemies_.count(id)) {
            report(file, at("enemy", i), "names no mob model");
        } else if (id >= 113 && id <= 116) {
            report(file, at("enemy", i), "a boss does not belong in the mob pool (use \"boss\")");
        } else if (enemies_.at(id)["model"]["velmira"].int_value() > 0) {
            scoring = true;
        }
    }
    if (s.has("boss")) {
        const int b = s["boss"].int_value();
        if (!enemies_.count(b) || !enemies_.at(b)["model"]["is_boss"].bool_value()) report(file, "boss", "names no boss model");
    }
    const Json& drops = s["drop_items"];
    for (size_t i = 0; i < drops.array_items().size(); ++i) {
        const int id = drops[i].int_value();
        if (!drops[i].is_number() || !items_.count(id)) {
            report(file, at("drop_items", i), "names no item");
        } else if (!items_.at(id)["model"]["drop_odd"].is_number() || !items_.at(id)["model"]["drop_img"].is_string()) {
            report(file, at("drop_items", i), "item " + std::to_string(id) + " has no \"drop_odd\" or \"drop_img\" and never drops");
        }
    }
    const bool tutorial = file == "json/Stage/tutorial.json";
    if (!tutorial && s["dest_power"].is_number() && !scoring) {
        report(file, "enemy", "no mob in the pool gives Velmira, so \"dest_power\" cannot be reached");
    }
    const int model = s["model_id"].int_value();
    const Json& evol = s["evol_id"];
    if (evol.is_number()) {
        if (!players_.count(evol.int_value())) report(file, "evol_id", "no player form " + std::to_string(evol.int_value()) + " (no evolution would happen)");
    } else if (evol.is_array()) {
        if (model != 5 && model != 10 && model != 16) report(file, "evol_id", "an array only chooses a target on stages of form 5, 10 or 16");
    } else if (s.has("evol_id")) {
        report(file, "evol_id", "must be a number or an array");
    }
    const Json& clear = s["clear_script"];
    if (clear.is_string()) {
        if (!scenarios_.count(clear.string_value())) report(file, "clear_script", "scenario \"" + clear.string_value() + "\" does not exist");
    } else if (clear.is_array()) {
        const std::map<int, size_t> wanted = {{2, 3}, {5, 2}, {10, 3}, {16, 2}};
        if (!wanted.count(model)) {
            report(file, "clear_script", "an array only chooses a scenario on stages of form 2, 5, 10 or 16");
        } else if (clear.array_items().size() < wanted.at(model)) {
            report(file, "clear_script", "form " + std::to_string(model) + " chooses among " + std::to_string(wanted.at(model)) +
                                             " scenarios; a short list leaves the story with no scenario");
        }
        for (size_t i = 0; i < clear.array_items().size(); ++i) {
            if (!clear[i].is_string() || !scenarios_.count(clear[i].string_value())) report(file, at("clear_script", i), "names no scenario file");
        }
    } else {
        report(file, "clear_script", "missing: the clear would open an empty story");
    }
}

void ContentChecker::checkStages() {
    for (const auto& [file, s] : stages_) checkStage(file, s);
    for (const char* need : {"json/Stage/tutorial.json", "json/Stage/share1.json"}) {
        if (!stages_.count(need)) report(need, "", "stage is missing (the title and the tutorial need it)");
    }
}

// --------------------------------------------------------------- scenarios
std::vector<ContentChecker::Exit> ContentChecker::exitsOf(const Json& step, const std::string& where) const {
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
        alwaysMatched = sw["target"].string_value() == "flag_default_name" && values.count(0) && values.count(1);
    }
    if (!alwaysMatched) exits.push_back({continuation(step), at(where, "step")});
    return exits;
}

std::set<std::string> ContentChecker::handOvers(const Json& scenario) const {
    std::set<std::string> out;
    const Json& flow = scenario["flow"];
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        for (const auto& e : exitsOf(flow[i], "")) {
            if (isWord(e.target) || isFileTarget(e.target)) out.insert(e.target);
        }
    }
    return out;
}

void ContentChecker::checkCommand(const std::string& file, const std::string& where, const Json& c) {
    if (!c.is_object()) {
        report(file, where, "a command must be an object");
        return;
    }
    typed(file, where, c, "target", Json::Type::String);
    const std::string action = c["action"].string_value();
    if (std::find(std::begin(kActions), std::end(kActions), action) == std::end(kActions)) {
        report(file, at(where, "action"), "unknown action \"" + action + "\"");
        return;
    }
    for (const char* key : {"time", "delay", "ease_in", "ease_out", "ease_inout", "value"}) typed(file, where, c, key, Json::Type::Number);
    for (const char* key : {"pos", "scale"}) {
        typed(file, where, c, key, Json::Type::Array);
        if (c[key].is_array()) {
            const Json& v = c[key];
            if (v.array_items().size() != 2 || !v[0].is_number() || !v[1].is_number()) report(file, at(where, key), "must be two numbers");
        }
    }
    static const std::set<std::string> needTarget = {"remove_sprite", "scale_sprite", "move_sprite", "show", "hide",
                                                     "fade_in", "fade_out", "blind_vertical", "set_flag"};
    if (needTarget.count(action) && c["target"].string_value().empty()) report(file, at(where, "target"), "\"" + action + "\" needs a target");
    if (action == "add_sprite") {
        needImage(file, at(where, "file_path"), c["file_path"]);
        if (c["target"].string_value().empty()) report(file, at(where, "target"), "name the sprite so later commands can find it");
    }
}

void ContentChecker::checkStep(const std::string& file, const std::string& where, const Json& step, bool isCase) {
    if (!step.is_object()) {
        if (!step.is_null()) report(file, where, "a step must be an object (this one plays as an empty step)");
        return;
    }
    for (const char* key : {"bgm", "bg_sprite", "dialog_sprite", "nameplate_sprite", "flow_name", "se", "text", "face", "name"}) {
        typed(file, where, step, key, Json::Type::String);
    }
    for (const char* key : {"bg_color", "dialog_rect", "dialog_text_rect", "nameplate_rect"}) typed(file, where, step, key, Json::Type::Array);
    typed(file, where, step, "talk_speed", Json::Type::Number);
    typed(file, where, step, "step", Json::Type::Object);
    typed(file, where, step, "switch", Json::Type::Object);
    if (step.has("bgm")) needSound(file, at(where, "bgm"), step["bgm"], true);
    if (step.has("se")) needSound(file, at(where, "se"), step["se"], false);
    for (const char* key : {"bg_sprite", "dialog_sprite", "nameplate_sprite", "face"}) {
        if (step.has(key)) needImage(file, at(where, key), step[key]);
    }
    if (step["bg_color"].is_array() && step["bg_color"].array_items().size() < 3) report(file, at(where, "bg_color"), "needs 3 or 4 numbers");
    for (const char* key : {"dialog_rect", "dialog_text_rect", "nameplate_rect"}) {
        if (step[key].is_array() && step[key].array_items().size() != 4) report(file, at(where, key), "must be [x, y, w, h]");
    }
    if (step.has("face") && !step.has("text")) report(file, at(where, "face"), "a face is only shown with a \"text\"");
    const Json& command = step["command"];
    if (command.is_array()) {
        for (size_t i = 0; i < command.array_items().size(); ++i) checkCommand(file, at(at(where, "command"), i), command[i]);
    } else if (command.is_object()) {
        checkCommand(file, at(where, "command"), command);
    } else if (step.has("command")) {
        report(file, at(where, "command"), "must be a command object or an array of them");
    }
    const Json& cont = step["step"];
    typed(file, at(where, "step"), cont, "target", Json::Type::String);
    typed(file, at(where, "step"), cont, "delay", Json::Type::Number);
    typed(file, at(where, "step"), cont, "share", Json::Type::Array);
    typed(file, at(where, "step"), cont, "bg_sprite", Json::Type::String);
    const std::string target = cont["target"].string_value();
    if (isFileTarget(target)) {
        const bool known = target.find("/Scenario/") != std::string::npos ? scenarios_.count(target) > 0
                           : target.find("/Stage/") != std::string::npos  ? stages_.count(target) > 0
                                                                          : false;
        if (!known) report(file, at(at(where, "step"), "target"), "\"" + target + "\" names no scenario or stage file");
    }
    for (size_t i = 0; i < cont["share"].array_items().size(); ++i) needImage(file, at(at(at(where, "step"), "share"), i), cont["share"][i]);
    if (cont.has("bg_sprite")) needImage(file, at(at(where, "step"), "bg_sprite"), cont["bg_sprite"]);
    if (target == "ending" && !cont["bg_sprite"].is_string()) report(file, at(where, "step"), "the ending wants a final picture (\"bg_sprite\")");
    const Json& sw = step["switch"];
    if (sw.is_object()) {
        if (isCase) report(file, at(where, "switch"), "a switch inside a case is never evaluated");
        if (!sw["target"].is_string()) report(file, at(at(where, "switch"), "target"), "must name a flag");
        if (!sw["case"].is_array()) report(file, at(at(where, "switch"), "case"), "must be an array of cases");
        for (size_t i = 0; i < sw["case"].array_items().size(); ++i) {
            const std::string cw = at(at(at(where, "switch"), "case"), i);
            typed(file, cw, sw["case"][i], "value", Json::Type::Number);
            checkStep(file, cw, sw["case"][i], true);
        }
    }
}

void ContentChecker::checkFlowEnds(const std::string& file, const Json& scenario) {
    const Json& flow = scenario["flow"];
    const size_t n = flow.array_items().size();
    std::map<std::string, size_t> labels;
    for (size_t i = 0; i < n; ++i) {
        if (flow[i]["flow_name"].is_string()) labels.emplace(flow[i]["flow_name"].string_value(), i);
    }
    std::vector<bool> seen(n, false);
    std::vector<size_t> todo = {0};
    bool handsOver = false;
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        if (i >= n || seen[i]) continue;
        seen[i] = true;
        for (const auto& e : exitsOf(flow[i], at("flow", i))) {
            if (e.target.empty()) {
                if (i + 1 < n) {
                    todo.push_back(i + 1);
                } else {
                    report(file, at("flow", i), "the last step goes nowhere: the story stops here for good");
                }
            } else if (isWord(e.target) || isFileTarget(e.target)) {
                handsOver = true;
            } else if (labels.count(e.target)) {
                todo.push_back(labels[e.target]);
            } else {
                report(file, at(e.where, "target"), "no step is labelled \"" + e.target + "\"");
            }
        }
    }
    if (!handsOver) report(file, "flow", "never hands over to another scene");
}

void ContentChecker::checkScenario(const std::string& file, const Json& sc) {
    if (!sc.is_object()) {
        report(file, "", "a scenario must be a JSON object");
        return;
    }
    if (!sc["model_id"].is_number()) report(file, "model_id", "must be a number (the file is rejected without it)");
    if (!sc["flow"].is_array()) {
        report(file, "flow", "must be an array of steps (the file is rejected without it)");
        return;
    }
    if (sc["flow"].array_items().empty()) report(file, "flow", "has no steps");
    checkStep(file, "", sc, false);  // the top level takes the setting keys
    for (size_t i = 0; i < sc["flow"].array_items().size(); ++i) checkStep(file, at("flow", i), sc["flow"][i], false);
}

void ContentChecker::checkScenarios() {
    std::map<int, std::string> ids;
    for (const auto& [file, sc] : scenarios_) {
        checkScenario(file, sc);
        if (!sc.is_object() || !sc["flow"].is_array()) continue;
        const int id = sc["model_id"].int_value();
        if (ids.count(id)) report(file, "model_id", "story id " + std::to_string(id) + " is also used by " + ids[id]);
        ids.emplace(id, file);
        if (file != std::string(kScenarioDir) + "tutorial.json") checkFlowEnds(file, sc);
    }
    const std::string p1 = std::string(kScenarioDir) + "prologue1.json";
    const std::string p2 = std::string(kScenarioDir) + "prologue2.json";
    if (!scenarios_.count(p1)) report(p1, "", "missing: a new game starts with it");
    else if (!handOvers(scenarios_[p1]).count("name_input")) report(p1, "flow", "must hand over to \"name_input\"");
    if (!scenarios_.count(p2)) report(p2, "", "missing: the name input goes on with it");
    else if (!handOvers(scenarios_[p2]).count("tutorial")) report(p2, "flow", "must hand over to \"tutorial\"");
    const std::string bad = std::string(kScenarioDir) + "bad_end.json";
    if (!scenarios_.count(bad)) report(bad, "", "missing: every bad end plays it");
    bool seven = false;
    for (const auto& [id, f] : ids) seven = seven || id == 7;
    if (!seven) report(kScenarioDir, "", "no story with id 7: the tutorial's skip question asks for it");
}

void ContentChecker::checkTutorialTalk() {
    const std::string file = std::string(kScenarioDir) + "tutorial.json";
    if (!scenarios_.count(file)) {
        report(file, "", "missing: the tutorial talk");
        return;
    }
    const Json& talk = scenarios_[file];
    const Json& colour = talk["bg_color"];
    if (colour.array_items().size() != 4 || colour[3].int_value() % 256 != 0) {
        report(file, "bg_color", "the talk is drawn over the stage: give it a transparent root, [r, g, b, 0]");
    }
    const Json& flow = talk["flow"];
    int pauses = 0;
    for (size_t i = 0; i < flow.array_items().size(); ++i) {
        const Json& step = flow[i];
        const std::string w = at("flow", i);
        if (step["switch"].is_object()) report(file, at(w, "switch"), "the talk must not branch: the tutorial counts its pauses");
        if (step["step"]["target"].is_string()) report(file, at(at(w, "step"), "target"), "the talk must not jump or hand over; the tutorial ends it");
        const Json& c = step["command"];
        const auto countPause = [&](const Json& cmd) { pauses += cmd["action"].string_value() == "pause"; };
        if (c.is_array()) for (const auto& cmd : c.array_items()) countPause(cmd);
        else countPause(c);
    }
    if (pauses != kTutorialPauses) {
        report(file, "flow", "has " + std::to_string(pauses) + " pauses; the tutorial needs " + std::to_string(kTutorialPauses) +
                                 " (nine for its phases, one to let the player use the item)");
    }
}

void ContentChecker::checkTutorialStage() {
    const std::string file = "json/Stage/tutorial.json";
    if (!stages_.count(file)) return;
    const Json& s = stages_[file];
    if (!s["enemy"].array_items().empty()) report(file, "enemy", "must be empty: the tutorial waits until every mob on stage is hunted");
    if (!s["drop_items"].array_items().empty()) report(file, "drop_items", "must be empty: the tutorial drops its own item");
    if (s.has("boss")) report(file, "boss", "a boss would keep the tutorial from ever seeing an empty stage");
    if (!s["clear_script"].is_string()) report(file, "clear_script", "must be one scenario: skipping the tutorial plays it");
    int hunted = 0;
    for (int id : {101, 105, 109}) {
        if (enemies_.count(id)) hunted += enemies_.at(id)["model"]["velmira"].int_value();
    }
    const int dest = s["dest_power"].int_value();
    if (s["dest_power"].is_number() && (dest <= hunted || dest > hunted + 500)) {
        report(file, "dest_power", "must lie above the three tutorial mobs' " + std::to_string(hunted) +
                                       " Velmira and within item 1's +500 of it (at most " + std::to_string(hunted + 500) + ")");
    }
    if (!items_.count(1)) report(file, "", "the tutorial drops item 1, which does not exist");
}

std::string ContentChecker::firstStageAfter(const std::string& scriptPath, int depth) const {
    if (depth > 8 || !scenarios_.count(scriptPath)) return "";
    for (const auto& t : handOvers(scenarios_.at(scriptPath))) {
        if (t.find("/Stage/") != std::string::npos && t.find("/Scenario/") == std::string::npos) return t;
        if (t.find("/Scenario/") != std::string::npos) {
            const std::string s = firstStageAfter(t, depth + 1);
            if (!s.empty()) return s;
        }
    }
    return "";
}

void ContentChecker::checkEvolutionBranches() {
    // Index k of a form's clear_script goes with the k-th target of the rule:
    // form 5 -> 6, 7; form 10 -> 12, 11, 13; form 16 -> 18, 17.
    const std::map<int, std::vector<int>> rule = {{5, {6, 7}}, {10, {12, 11, 13}}, {16, {18, 17}}};
    for (const auto& [file, s] : stages_) {
        const int model = s["model_id"].int_value();
        std::vector<std::pair<int, std::string>> branches;
        if (s["evol_id"].is_number() && s["clear_script"].is_string()) {
            branches.push_back({s["evol_id"].int_value(), s["clear_script"].string_value()});
        } else if (s["evol_id"].is_array() && rule.count(model)) {
            for (size_t i = 0; i < rule.at(model).size(); ++i) {
                const int target = rule.at(model)[i];
                if (!players_.count(target)) report(file, "evol_id", "the branch rule of form " + std::to_string(model) + " needs form " + std::to_string(target));
                branches.push_back({target, s["clear_script"][i].string_value()});
            }
        }
        for (size_t i = 0; i < branches.size(); ++i) {
            const auto& [target, script] = branches[i];
            const std::string next = firstStageAfter(script, 0);
            if (next.empty() || !stages_.count(next)) continue;
            const int shown = stages_.at(next)["player_model"].is_number() ? stages_.at(next)["player_model"].int_value() : 1;
            if (shown != target) {
                report(file, branches.size() > 1 ? at("clear_script", i) : "clear_script",
                       "evolves into form " + std::to_string(target) + " but leads to " + next + ", which plays form " + std::to_string(shown));
            }
        }
    }
}

void ContentChecker::checkReachability() {
    std::set<std::string> seenScenarios, seenStages;
    std::vector<std::string> todo = {std::string(kScenarioDir) + "prologue1.json"};
    bool ending = false;
    auto visit = [&](const std::string& t) {
        if (t == "name_input") todo.push_back(std::string(kScenarioDir) + "prologue2.json");
        else if (t == "tutorial") todo.push_back("json/Stage/tutorial.json");
        else if (t == "ending") ending = true;
        else if (isFileTarget(t)) todo.push_back(t);
    };
    todo.push_back("json/Stage/share1.json");                        // the title's skip
    todo.push_back(std::string(kScenarioDir) + "bad_end.json");      // any attribute stage
    while (!todo.empty()) {
        const std::string p = todo.back();
        todo.pop_back();
        if (p.find("/Scenario/") != std::string::npos) {
            if (!scenarios_.count(p) || !seenScenarios.insert(p).second) continue;
            for (const auto& t : handOvers(scenarios_[p])) visit(t);
        } else if (p.find("/Stage/") != std::string::npos) {
            if (!stages_.count(p) || !seenStages.insert(p).second) continue;
            const Json& cs = stages_[p]["clear_script"];
            if (cs.is_string()) todo.push_back(cs.string_value());
            for (const auto& c : cs.array_items()) todo.push_back(c.string_value());
        }
    }
    if (!ending) report(kScenarioDir, "", "no story reachable from prologue1.json hands over to \"ending\"");
    std::set<int> forms, mobs;
    for (const auto& p : seenStages) {
        const Json& s = stages_[p];
        forms.insert(s["player_model"].is_number() ? s["player_model"].int_value() : 1);
        for (const auto& e : s["enemy"].array_items()) mobs.insert(e.int_value());
        if (s["boss"].is_number()) mobs.insert(s["boss"].int_value());
    }
    for (const auto& t : {101, 105, 109}) mobs.insert(t);  // the tutorial summons these
    for (const auto& [file, sc] : scenarios_) {
        if (!seenScenarios.count(file) && file != std::string(kScenarioDir) + "tutorial.json") report(file, "", "is never played: no stage or story leads to it");
    }
    for (const auto& [file, s] : stages_) {
        if (!seenStages.count(file)) report(file, "", "is never played: no story leads to it");
    }
    for (const auto& [id, e] : players_) {
        if (!forms.count(id)) report(e["file"].string_value(), "model_id", "form " + std::to_string(id) + " is never played on a reachable stage");
    }
    for (const auto& [id, e] : enemies_) {
        if (id != 112 && !mobs.count(id)) report(e["file"].string_value(), "model_id", "mob " + std::to_string(id) + " appears on no reachable stage");
    }
}

// ------------------------------------------------------- albums and strings
void ContentChecker::checkAlbums() {
    std::map<int, std::string> storyIds;
    for (const auto& [file, sc] : scenarios_) storyIds.emplace(sc["model_id"].int_value(), file);
    const std::string albumFile = "json/Etc/album.json";
    const Json album = readJson(albumFile, true);
    if (!album.is_null() && !album.is_array()) report(albumFile, "", "must be an array (the story album does not open otherwise)");
    for (size_t i = 0; i < album.array_items().size(); ++i) {
        const Json& e = album[i];
        const std::string w = at("", i);
        if (!e["model_id"].is_number()) report(albumFile, at(w, "model_id"), "must be a story id");
        needImage(albumFile, at(w, "sprite"), e["sprite"]);
        if (!e["script"].is_string() || !scenarios_.count(e["script"].string_value())) {
            report(albumFile, at(w, "script"), "names no scenario file");
        } else if (scenarios_[e["script"].string_value()]["model_id"].int_value() != e["model_id"].int_value()) {
            report(albumFile, at(w, "model_id"), "differs from the story id of " + e["script"].string_value() + " (the entry would never open)");
        }
    }
    const std::string tokuFile = "json/Etc/toku_album.json";
    const Json toku = readJson(tokuFile, true);
    if (!toku.is_null() && !toku.is_array()) report(tokuFile, "", "must be an array (the special album does not open otherwise)");
    for (size_t i = 0; i < toku.array_items().size(); ++i) {
        const Json& e = toku[i];
        const std::string w = at("", i);
        if (e["model_id"].int_value() != int(i) + 1) report(tokuFile, at(w, "model_id"), "must be " + std::to_string(i + 1) + " (its place in the list)");
        if (!e["scenario_id"].is_number() || !storyIds.count(e["scenario_id"].int_value())) report(tokuFile, at(w, "scenario_id"), "names no story id");
        needImage(tokuFile, at(w, "sprite"), e["sprite"]);
    }
    const std::string creditFile = "json/Etc/credit.json";
    const Json credit = readJson(creditFile, true);
    if (!credit.is_null() && !credit.is_array()) report(creditFile, "", "must be an array of sections");
    for (size_t i = 0; i < credit.array_items().size(); ++i) {
        typed(creditFile, at("", i), credit[i], "title", Json::Type::String);
        typed(creditFile, at("", i), credit[i], "list", Json::Type::Array);
        for (size_t j = 0; j < credit[i]["list"].array_items().size(); ++j) {
            if (!credit[i]["list"][j].is_string()) report(creditFile, at(at(at("", i), "list"), j), "must be a name string");
        }
    }
}

void ContentChecker::checkStrings() {
    const std::string file = "LocalizeString/Localized_jp";
    std::ifstream in(fs::path(root_) / file, std::ios::binary);
    if (!in) {
        report(file, "", "file is missing (every text would show its key)");
        return;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    LocalizedStrings strings;
    strings.load(buf.str());
    for (int n : strings.carriageReturns()) report(file, "line " + std::to_string(n), "ends in a carriage return, which would stay in the text");
    for (int n : strings.skipped()) report(file, "line " + std::to_string(n), "holds \"//\" or \"/*\", so the game skips the whole line");
    // Texts used as printf formats must hold exactly the arguments the code passes.
    const std::map<std::string, int> keys = {
        {"TEST_STRING1", 0}, {"OK", 0}, {"YES", 0}, {"NO", 0}, {"NETWORK_RETRY_TITLE", 0}, {"NETWORK_RETRY_MSG", 0},
        {"NETWORK_RETRY_BTN1", 0}, {"DEFAULT_FAMILY_NAME", 0}, {"DEFAULT_NAME", 0}, {"Please input family name", 0},
        {"Please input last name", 0}, {"Player name is [%s %s]. alright?", 2}, {"RESET_CONFIRM_MESSAGE", 0},
        {"Skip Prologue?", 0}, {"Skip Tutorial?", 0}, {"EVOLUTION_MENT", 0}, {"SHARE_MENT_EVOL", 1},
        {"SHARE_MENT_STAGE", 0}, {"SHARE_MENT_TOKU", 0}, {"TWITTER_SHARE_PHRASE", 0}, {"Let got the item to share", 0},
        {"Facebook Share Error. Please check Facebook App", 0}, {"[%s] Item recieved", 1}, {"Use [%s] Item?", 1},
        {"You use [%s] Item", 1}, {"Movie Ad not yet ready", 0}};
    for (const auto& [key, args] : keys) {
        const std::string* text = strings.find(key);
        if (!text) {
            report(file, key, "no text: the key itself would be shown");
            continue;
        }
        bool onlyS = true;
        const int n = conversions(*text, &onlyS);
        if (n != args || !onlyS) {
            report(file, key, "must hold exactly " + std::to_string(args) + " \"%s\" (and \"%%\" for a percent sign)");
        }
    }
    for (const char* name : {"DEFAULT_FAMILY_NAME", "DEFAULT_NAME"}) {
        const std::string* text = strings.find(name);
        if (!text) continue;
        // The name fields take three characters; count UTF-8 lead bytes.
        const auto chars = std::count_if(text->begin(), text->end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
        if (chars > 3) report(file, name, "is longer than the three characters a name field takes");
    }
}

void ContentChecker::checkFixedFiles() {
    // Files the game's code names itself, whatever the content says.
    static const char* const files[] = {
        "fonts/MTLmr3m.ttf", "fonts/arial.ttf",
        "res/Stage/GUI/message_box_bg.png", "res/Stage/GUI/btn_ok.png", "res/Stage/GUI/btn_bg1.png",
        "res/Stage/GUI/btn_cancel.png", "res/Stage/GUI/talkbox_bg.png", "res/Stage/GUI/btn_share.png",
        "res/Stage/GUI/btn_item.png", "res/Stage/GUI/btn_movie_on.png", "res/Stage/GUI/btn_movie_off.png",
        "res/Stage/GUI/btn_album.png", "res/Stage/GUI/movie_dialog.png", "res/Stage/GUI/btn_movie_view.png",
        "res/Stage/GUI/btn_movie_cancel.png", "res/Stage/GUI/btn_back.png",
        "res/Stage/GUI/Pokauter/poka_blue.png", "res/Stage/GUI/Pokauter/poka_pupple.png",
        "res/Stage/GUI/Pokauter/poka_yellow.png", "res/Stage/GUI/Pokauter/poka_green.png",
        "res/Stage/GUI/Pokauter/seperater.png",
        "res/Stage/GUI/Item/dialog_bg.png", "res/Stage/GUI/Item/tab1_bg.png", "res/Stage/GUI/Item/tab2_bg.png",
        "res/Stage/GUI/Item/btn_close.png", "res/Stage/GUI/Item/scrollbar_bg.png", "res/Stage/GUI/Item/scrollbar.png",
        "res/Stage/GUI/Item/btn_use.png", "res/Stage/GUI/Item/btn_get.png",
        "res/Stage/GUI/Share/share_bg.png", "res/Stage/GUI/Share/btn_tw.png", "res/Stage/GUI/Share/btn_fb.png",
        "res/Stage/GUI/Share/btn_close2.png",
        "res/Stage/Effect/boom_fog1.png", "res/Stage/Effect/boom_fog2.png", "res/Stage/Effect/boom_fog3.png",
        "res/Stage/Effect/particle_x.png", "res/Stage/Effect/hit1.png", "res/Stage/Effect/feel_danger.png",
        "res/Stage/Effect/hit_star1.png", "res/Stage/Effect/hit_star2.png",
        "res/Stage/Etc/fever_start.png", "res/Stage/Etc/fever_end.png", "res/Stage/Etc/tuto_finger.png",
        "res/Stage/Etc/tuto_mark.png", "res/Stage/Etc/spot_light.png", "res/Stage/Etc/evol_bg.jpeg", "res/Stage/Etc/pr.png",
        "res/Scenario/GUI/DefaultDialog.png", "res/Scenario/GUI/DefaultNamePlate.png", "res/Scenario/GUI/name_input_bg.png",
        "res/Scenario/GUI/end_dialog.png", "res/Scenario/Face/imo.png",
        "res/Title/title_bg.jpeg", "res/Title/label.png", "res/Title/btn_reset.png",
        "res/Stage/GUI/Menu/menu_bg.jpeg", "res/Stage/GUI/Menu/sub_bg.png", "res/Stage/GUI/Menu/btn_player.png",
        "res/Stage/GUI/Menu/btn_mob.png", "res/Stage/GUI/Menu/btn_toku.png", "res/Stage/GUI/Menu/btn_story.png",
        "res/Stage/GUI/Menu/btn_setting.png", "res/Stage/GUI/Menu/btn_title.png", "res/Stage/GUI/Menu/grid_bg.png",
        "res/Stage/GUI/Menu/btn_back_on.png", "res/Stage/GUI/Menu/btn_back_off.png", "res/Stage/GUI/Menu/btn_next_on.png",
        "res/Stage/GUI/Menu/btn_next_off.png", "res/Stage/GUI/Menu/icon_hidden.png",
        "res/Stage/GUI/Menu/Story/label_bg.png", "res/Stage/GUI/Menu/Story/sub_bg.png",
        "res/Stage/GUI/Menu/Story/scrollbar_bg.png", "res/Stage/GUI/Menu/Story/scrollbar.png",
        "res/Stage/GUI/Menu/Toku/label_bg.png", "res/Stage/GUI/Menu/Toku/sub_bg.png",
        "res/Stage/GUI/Menu/Toku/btn_back.png", "res/Stage/GUI/Menu/Toku/btn_next.png",
        "res/Stage/GUI/Menu/Setting/group_snd.png", "res/Stage/GUI/Menu/Setting/btn_on.png",
        "res/Stage/GUI/Menu/Setting/btn_off.png", "res/Stage/GUI/Menu/Setting/group_push.png",
        "res/Stage/GUI/Menu/Setting/btn_howto.png", "res/Stage/GUI/Menu/Setting/btn_credit.png",
        "res/Stage/GUI/Menu/Setting/btn_help.png", "res/Stage/GUI/Menu/Setting/title.png",
        "res/Stage/GUI/Menu/Setting/bg_dlg.png", "res/Stage/GUI/Menu/Setting/title_howto.jpeg",
        "res/Stage/GUI/Menu/Setting/title_credit.jpeg",
        "res/Stage/GUI/Menu/Setting/HowTo/1.png", "res/Stage/GUI/Menu/Setting/HowTo/2.png",
        "res/Stage/GUI/Menu/Setting/HowTo/3.png", "res/Stage/GUI/Menu/Setting/HowTo/4.png",
        "res/Stage/GUI/Menu/Setting/HowTo/5.png", "res/Stage/GUI/Menu/Setting/HowTo/6.png",
        "res/Stage/GUI/Loading/char_0.png", "res/Stage/GUI/Loading/char_1.png", "res/Stage/GUI/Loading/char_2.png",
        "res/Stage/GUI/Loading/char_3.png", "res/Stage/GUI/Loading/char_4.png", "res/Stage/GUI/Loading/char_5.png",
        "res/Stage/GUI/Loading/char_6.png",
        "res/Sound/Public/SE/Ok.wav", "res/Sound/Public/SE/Cancel.wav", "res/Sound/Scenario/SE/27_drumroll.wav",
        "res/Sound/Scenario/SE/28_rollfinish.wav", "res/Sound/Scenario/SE/11_trumpet.wav",
        "res/Sound/Stage/BGM/fever.ogg",
    };
    for (const char* f : files) {
        if (!exists(f)) report(f, "", "is missing (the game's code asks for it)");
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> sheets = {
        {"fonts/CountingLabel.plist", {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png", "8.png", "9.png", "none.png"}},
        {"res/Stage/GUI/Loading/loading.plist",
         {"loading-0.png", "loading-1.png", "loading-2.png", "loading-3.png", "loading-4.png", "loading-5.png", "loading-6.png", "loading-7.png"}}};
    for (const auto& [plist, frames] : sheets) {
        PlistFrames sheet;
        std::string error;
        if (!exists(plist)) {
            report(plist, "", "is missing (the game's code asks for it)");
        } else if (!sheet.read((fs::path(root_) / plist).string(), &error)) {
            report(plist, "", error);
        } else {
            for (const auto& f : frames) {
                if (!sheet.has(f)) report(plist, "frames", "has no frame \"" + f + "\"");
            }
        }
    }
}

}  // namespace content
