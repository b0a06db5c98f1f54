#pragma once
// CheckContext: one run of the content checker. It knows where the content
// lives, holds the files and models read so far and collects the problems,
// and offers the small checks every format shares (a member of the right
// type, a named image or sound that exists).
//
// Made by `ContentChecker::run` and passed to each format's check in turn;
// the tables are filled by `readEveryJsonFile` and `loadModels`, so a check
// may only read the tables that the checks run before it have filled.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "common/GameUtil.h"
#include "engine/io/Json.h"
#include "tools/content-check/ContentProblem.h"
#include "tools/content-check/JsonPath.h"

namespace content {

inline constexpr const char* kScenarioDir = "json/Scenario/";

class CheckContext {
public:
    using Json = engine::Json;

    explicit CheckContext(std::string resourcesDir);

    [[nodiscard]] const std::string& root() const { return root_; }
    [[nodiscard]] const std::vector<ContentProblem>& problems() const { return problems_; }
    void report(const std::string& file, const std::string& where, const std::string& message);

    // Whether path (relative to the resources folder) is a regular file; "" is not.
    [[nodiscard]] bool exists(const std::string& path) const;
    // Reads a file whole into `out`: only a regular file (links followed) of
    // at most kMaxContentFileBytes. A missing file (when required), a folder,
    // FIFO, device, link loop or oversized file is reported; false then.
    bool readFile(const std::string& path, std::string& out, bool required);
    // Reads and parses a file; a missing (when required) or unparsable file is
    // reported, and null comes back.
    Json readJson(const std::string& path, bool required);
    // Reports obj[key] when it is present with another type than `type`.
    void typed(const std::string& file, const std::string& where, const Json& obj, const char* key,
               Json::Type type);
    // Reports every member of obj (when it is an object) that `known` does not
    // name: the game never reads it, so it is most likely a misspelling, and a
    // known member one edit away is suggested. A member that `elsewhere` names
    // is one the game reads in another kind of object; its message says where.
    void knownMembers(const std::string& file, const std::string& where, const Json& obj,
                      const std::vector<std::string>& known,
                      const std::map<std::string, std::string>& elsewhere = {});
    // Reports a value that is not a string naming an existing file.
    void needFile(const std::string& file, const std::string& where, const Json& value, const char* what);
    // As needFile for an image; "" (no picture) and paths holding a text
    // marker (known only in play) pass.
    void needImage(const std::string& file, const std::string& where, const Json& value);
    // What is wrong with the bytes of an existing picture (.png, .jpeg,
    // .jpg) or font (.ttf, .otf) at `path`, as FileContents.h words it; ""
    // for a sound file, a good file or one that cannot be read (that is
    // reported where it is named). Each file is read once.
    [[nodiscard]] const std::string& contentProblem(const std::string& path);
    // A sound name without extension: ".ogg" for music, ".wav" for effects; "" stops the sound and passes.
    void needSound(const std::string& file, const std::string& where, const Json& value, bool music);

    // Parses every JSON file under json/ and keeps them: the translations
    // (x.en.json) apart from the content, the stages and scenarios also by kind.
    void readEveryJsonFile();
    // Reads json/<folder>/FileList.json and the models it lists, by model id;
    // each entry is {"file": path, "model": the model}. Faults are reported.
    std::map<int, Json> loadModels(const std::string& folder);

    // Filled as the checks run; keyed by model id or by resource path.
    std::map<int, Json> players;
    std::map<int, Json> enemies;
    std::map<int, Json> items;
    std::map<std::string, Json> stages;
    std::map<std::string, Json> scenarios;
    std::map<std::string, Json> contentFiles;  // every readable JSON file but the translations
    std::map<std::string, Json> translations;

private:
    std::string root_;
    std::vector<ContentProblem> problems_;
    std::map<std::string, std::string> contentProblems_;
};

}  // namespace content
