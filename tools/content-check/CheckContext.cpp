/*
 * Gathers the problems of one checker run while loading the content that the format checks look
 * at. Reading goes through readFile, which turns a failed read into a report and false, then
 * readJson, which turns that or a parse failure into null; the table fillers skip such a null
 * without a second report. readEveryJsonFile sorts the parsed files into tables by path, while
 * loadModels follows a FileList.json and returns a table keyed by id for its caller to keep.
 * needImage also looks at the picture's bytes, with the verdict cached per path.
 */
#include "tools/content-check/CheckContext.h"

#include <algorithm>
#include <filesystem>

#include "engine/io/RegularFile.h"
#include "tools/content-check/FileContents.h"

namespace content {

namespace fs = std::filesystem;
using Json = engine::Json;

namespace {

const char* typeName(Json::Type t) {
    switch (t) {
        case Json::Type::Null:
            return "null";
        case Json::Type::Number:
            return "a number";
        case Json::Type::Bool:
            return "a bool";
        case Json::Type::String:
            return "a string";
        case Json::Type::Array:
            return "an array";
        case Json::Type::Object:
            return "an object";
    }
    return "?";
}

// Whether a becomes b by one insertion, deletion, substitution or swap of
// two neighbouring characters: the usual slips of a hand-written key.
bool oneEditApart(const std::string& a, const std::string& b) {
    // Past this line, strings of equal length are known to differ at some index, so i below stops
    // inside both.
    if (a == b) return false;
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    // One edit changes the length by at most one. The sizes are unsigned, so the longer must come
    // first in the subtraction.
    if (longer.size() - shorter.size() > 1) return false;
    // Ends at the first difference, or at the end of the shorter string when that is a prefix of
    // the longer.
    size_t i = 0;
    while (i < shorter.size() && a[i] == b[i]) ++i;
    // Skips the longer string's character at i and compares the rest. For "file_pathh" and
    // "file_path" i is 9 and both remainders are empty, so they match. Position i + 1 is at most
    // the longer string's size, which compare accepts.
    if (longer.size() != shorter.size()) return longer.compare(i + 1, std::string::npos, shorter, i) == 0;
    if (a.compare(i + 1, std::string::npos, b, i + 1) == 0) return true;  // substitution
    // For "flie" against "file" i is 1: "li" and "il" match crosswise, and the remainders from
    // index 3, both "e", are equal.
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.compare(i + 2, std::string::npos, b, i + 2) == 0;  // swap
}

}  // namespace

CheckContext::CheckContext(std::string resourcesDir) : root_(std::move(resourcesDir)) {}

void CheckContext::report(const std::string& file, const std::string& where, const std::string& message) {
    problems_.push_back({file, where, message});
}

bool CheckContext::exists(const std::string& path) const {
    // With an error_code a failing lookup answers false instead of throwing.
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(root_) / path, ec);
}

bool CheckContext::readFile(const std::string& path, std::string& out, bool required) {
    const engine::FileReadStatus status = engine::readRegularFile((fs::path(root_) / path).string(), out);
    if (status == engine::FileReadStatus::Read) return true;
    if (status == engine::FileReadStatus::Missing) {
        // An optional file that is absent is no problem, but the caller still gets false and so
        // knows there is nothing to parse.
        if (required) report(path, "", "file is missing");
    } else {
        report(path, "", engine::describeFileReadStatus(status));
    }
    return false;
}

Json CheckContext::readJson(const std::string& path, bool required) {
    std::string text;
    if (!readFile(path, text, required)) return Json();
    std::string error;
    Json value = Json::parse(text, &error);
    if (value.is_null()) report(path, "", "not valid JSON: " + error);
    return value;
}

void CheckContext::typed(const std::string& file, const std::string& where, const Json& obj, const char* key,
                         Json::Type type) {
    // Absence is not a type fault: a check that needs the member has to test for it itself.
    if (!obj.has(key)) return;
    const Json& v = obj[key];
    if (v.type() != type) {
        report(file, at(where, key),
               std::string("must be ") + typeName(type) + ", is " + typeName(v.type()) +
                   " (the game treats it as absent)");
    }
}

void CheckContext::knownMembers(const std::string& file, const std::string& where, const Json& obj,
                                const std::vector<std::string>& known,
                                const std::map<std::string, std::string>& elsewhere) {
    for (const auto& member : obj.object_items()) {
        const std::string& key = member.first;
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        // Looked up before the spelling guess, so a member that belongs to another kind of object
        // gets that explanation instead of a misleading suggestion.
        if (elsewhere.count(key)) {
            report(file, at(where, key), elsewhere.at(key));
            continue;
        }
        std::string message = "not a member the game reads";
        // Takes the first close name in the order of known, so the caller's order decides when
        // several are one edit away.
        const auto near = std::find_if(known.begin(), known.end(),
                                       [&name = key](const std::string& k) { return oneEditApart(name, k); });
        if (near != known.end()) message += " (did you mean \"" + *near + "\"?)";
        report(file, at(where, key), message);
    }
}

void CheckContext::needFile(const std::string& file, const std::string& where, const Json& value,
                            const char* what) {
    if (!value.is_string()) {
        report(file, where, std::string("must be a string naming ") + what);
    } else if (const auto status =
                   engine::checkRegularFile((fs::path(root_) / value.string_value()).string());
               status != engine::FileReadStatus::Read) {
        report(file, where,
               std::string(what) + " \"" + value.string_value() + "\" " +
                   engine::describeFileReadStatus(status));
    }
}

void CheckContext::needImage(const std::string& file, const std::string& where, const Json& value) {
    // A path holding a text marker is only known in play.
    if (value.is_string() && value.string_value().find("/$ ") != std::string::npos) return;
    if (value.is_string() && value.string_value().empty()) return;
    needFile(file, where, value, "image");
    // needFile has already reported a value that names no file. Looking only at the bytes of one
    // that exists keeps a missing image to one problem.
    if (value.is_string() && exists(value.string_value())) {
        if (const std::string& problem = contentProblem(value.string_value()); !problem.empty())
            report(file, where, "image \"" + value.string_value() + "\" " + problem);
    }
}

const std::string& CheckContext::contentProblem(const std::string& path) {
    // Many entries may name the same picture: the first call for a path reads it, later ones get
    // the stored answer, a stored "" included.
    if (const auto found = contentProblems_.find(path); found != contentProblems_.end()) return found->second;
    // Creates the entry as "" before anything is read, which is also the final answer for other
    // extensions and unreadable files. Elements of a std::map keep their address when others are
    // inserted, so references returned earlier stay valid.
    std::string& problem = contentProblems_[path];
    const std::string extension = fs::path(path).extension().string();
    const bool picture = extension == ".png" || extension == ".jpeg" || extension == ".jpg";
    const bool font = extension == ".ttf" || extension == ".otf";
    std::string bytes;
    if ((picture || font) &&
        engine::readRegularFile((fs::path(root_) / path).string(), bytes) == engine::FileReadStatus::Read) {
        problem = picture ? pictureProblem(bytes) : fontProblem(bytes);
    }
    return problem;
}

void CheckContext::needSound(const std::string& file, const std::string& where, const Json& value,
                             bool music) {
    if (!value.is_string()) {
        report(file, where, "must be a string naming a sound");
        return;
    }
    if (value.string_value().empty()) return;  // "" stops the sound
    // With music set, "res/Sound/Stage/BGM/fever" is looked up as "res/Sound/Stage/BGM/fever.ogg".
    const std::string path = value.string_value() + (music ? ".ogg" : ".wav");
    if (!exists(path))
        report(file, where,
               std::string(music ? "music" : "sound effect") + " \"" + path + "\" does not exist");
}

void CheckContext::readEveryJsonFile() {
    std::error_code ec;
    const fs::path json = fs::path(root_) / "json";
    if (!fs::is_directory(json, ec)) {
        report("json", "", "folder is missing");
        return;
    }
    std::vector<std::string> files;
    // Walked with error codes throughout: a link loop or an unreadable folder
    // is reported, never thrown. Links to folders are not followed, so a
    // loop of folders cannot make the walk endless.
    fs::recursive_directory_iterator walk(json, ec), end;
    if (ec) report("json", "", "folder cannot be read: " + ec.message());
    for (; !ec && walk != end; walk.increment(ec)) {
        const fs::directory_entry& e = *walk;
        if (e.path().extension() != ".json") continue;
        std::error_code typeError;
        // Rebuilt with forward slashes on every platform, since the prefix tests below and the
        // table keys rely on the form "json/Stage/pure1.json".
        const std::string relative = "json/" + e.path().lexically_relative(json).generic_string();
        // Anything named .json that is not a folder is read, so a FIFO, device
        // or link loop there is named rather than silently skipped.
        if (!e.is_directory(typeError)) files.push_back(relative);
    }
    if (ec) report("json", "", "folder cannot be read to the end: " + ec.message());
    // The order in which a folder is walked is unspecified; sorting makes the problems come out in
    // the same order each time.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const Json v = readJson(f, true);
        if (v.is_null()) continue;
        // A translation beside a file only replaces its texts: it is no
        // content of the folder's kind.
        if (f.ends_with(kTranslationSuffix)) {
            translations[f] = v;
            continue;
        }
        // Stages and scenarios are stored here as well as in their own tables; a stage file that
        // is no object stays in this table only.
        contentFiles[f] = v;
        if (f.rfind("json/Stage/", 0) == 0) {
            // The game refuses to start such a stage; a content author must hear of it.
            if (v.is_object())
                stages[f] = v;
            else
                report(f, "", "not a stage (the file is not a JSON object)");
        }
        if (f.rfind(kScenarioDir, 0) == 0) scenarios[f] = v;
    }
}

std::map<int, Json> CheckContext::loadModels(const std::string& folder) {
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
        // The first file listed keeps the id. If a.json and b.json both say 3, b.json is reported
        // with a.json's path and left out of the result; a file listed twice is caught the same
        // way.
        if (firstFile.count(id)) {
            report(file, "model_id",
                   "id " + std::to_string(id) + " is already used by " + firstFile[id] +
                       " (only the first file of an id is loaded)");
            continue;
        }
        firstFile[id] = file;
        // The path travels with the model, so a later check can report a fault against the file it
        // came from.
        models[id] = Json(Json::object{{"file", file}, {"model", model}});
    }
    return models;
}

}  // namespace content
