#pragma once
// ContentChecker: validates a resources folder (json/, res/, fonts/,
// LocalizeString/) against the formats the game reads and the rules its code
// hard-codes, and follows every cross-reference between files.
//
// Construct it with the folder, call `run()` once; it owns nothing outside
// itself and reads the files only during `run()`. JSON is read with the
// game's own forgiving reader, so a member of the wrong type is reported the
// way the game would treat it: as absent.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "tools/content-check/ContentProblem.h"

namespace content {

class ContentChecker {
public:
    explicit ContentChecker(std::string resourcesDir);

    // Checks everything and returns the problems found, in a stable order.
    // Never throws; unreadable files are problems like any other.
    std::vector<ContentProblem> run();

private:
    using Json = engine::Json;

    // A step successor in a scenario: either another step or a hand-over.
    struct Exit {
        std::string target;   // "" = next step in order
        std::string where;    // JSON path of the continuation
    };

    void report(const std::string& file, const std::string& where, const std::string& message);
    bool exists(const std::string& path) const;
    Json readJson(const std::string& path, bool required);
    void needFile(const std::string& file, const std::string& where, const Json& value, const char* what);
    void needImage(const std::string& file, const std::string& where, const Json& value);
    void needSound(const std::string& file, const std::string& where, const Json& value, bool music);
    void typed(const std::string& file, const std::string& where, const Json& obj, const char* key, Json::Type type);

    void checkEveryJsonParses();
    std::map<int, Json> loadModels(const std::string& folder);
    void checkUnit(const std::string& file, const Json& model);
    void checkUnits();
    void checkItems();
    void checkStage(const std::string& file, const Json& stage);
    void checkStages();
    void checkScenario(const std::string& file, const Json& scenario);
    void checkStep(const std::string& file, const std::string& where, const Json& step, bool isCase);
    void checkCommand(const std::string& file, const std::string& where, const Json& command);
    void checkScenarios();
    void checkFlowEnds(const std::string& file, const Json& scenario);
    void checkTutorialTalk();
    void checkTutorialStage();
    void checkEvolutionBranches();
    void checkReachability();
    void checkAlbums();
    void checkStrings();
    void checkFixedFiles();

    std::vector<Exit> exitsOf(const Json& step, const std::string& where) const;
    std::set<std::string> handOvers(const Json& scenario) const;
    std::string firstStageAfter(const std::string& scriptPath, int depth) const;

    std::string root_;
    std::vector<ContentProblem> problems_;
    std::map<int, Json> players_;
    std::map<int, Json> enemies_;
    std::map<int, Json> items_;
    std::map<std::string, Json> stages_;      // by resource path
    std::map<std::string, Json> scenarios_;   // by resource path
};

}  // namespace content
