/*
 * Judges whether a resource path can be opened directly and makes the scene for it.
 * startPathProblem() first has startPlaceProblem() judge where the path leads, and only then reads
 * and parses the file; the first reason found is the one returned. createStartScene() picks the
 * scene from the path's text alone and repeats none of these checks.
 */
#include "app/StartScene.h"

#include <filesystem>

#include "engine/io/Json.h"
#include "engine/io/RegularFile.h"
#include "scenario/StoryScene.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"

namespace {

constexpr const char* kStageFolder = "json/Stage/";
constexpr const char* kScenarioFolder = "json/Scenario/";

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 tries that one place only, so a long text is not
    // scanned.
    return text.rfind(prefix, 0) == 0;
}

// True when `inner` names something inside `outer` (both made absolute and
// free of "." and ".." first, links followed where they exist).
bool liesInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    std::error_code error;
    const auto base = std::filesystem::weakly_canonical(outer, error);
    if (error) return false;
    const auto target = std::filesystem::weakly_canonical(inner, error);
    if (error) return false;
    const auto relative = target.lexically_relative(base);
    // A way out of `base` starts with "..": from /r/json/Stage to /r/json/a it is "../a". Whole
    // parts are compared, so a file named "..a" still counts as inside.
    return !relative.empty() && *relative.begin() != "..";
}

// As liesInside, by the names alone (no link followed).
bool liesInsideByName(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    const auto relative = inner.lexically_normal().lexically_relative(outer.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string startPlaceProblem(const std::string& resourceRoot, const std::string& path) {
    // Whatever is not a scenario path is measured against the stage folder, so the one test below
    // refuses every other place, and the bare folder name too.
    const std::string folder = startsWith(path, kScenarioFolder) ? kScenarioFolder : kStageFolder;
    if (!startsWith(path, folder) || path.size() <= folder.size()) {
        return "not a stage or scenario file (json/Stage/... or json/Scenario/...)";
    }
    const std::filesystem::path root(resourceRoot);
    // A loop of links resolves nowhere, so only its name can be placed; the
    // read then says what it is (a watched file may be mended later).
    const bool loop = engine::checkRegularFile((root / path).string()) == engine::FileReadStatus::LinkLoop;
    if (loop ? !liesInsideByName(root / folder, root / path) : !liesInside(root / folder, root / path))
        return "lies outside the content's " + folder + " folder";
    return "";
}

std::string startPathProblem(const std::string& resourceRoot, const std::string& path) {
    if (std::string problem = startPlaceProblem(resourceRoot, path); !problem.empty()) return problem;
    const std::string kind = startsWith(path, kScenarioFolder) ? "scenario" : "stage";
    const std::filesystem::path file = std::filesystem::path(resourceRoot) / path;
    std::string text;
    const engine::FileReadStatus status = engine::readRegularFile(file.string(), text);
    std::error_code error;
    // A folder is reported as a missing file, whatever status reading it gave.
    if (status == engine::FileReadStatus::Missing || std::filesystem::is_directory(file, error)) {
        return "no such " + kind + " file in " + resourceRoot;
    }
    if (status != engine::FileReadStatus::Read) return engine::describeFileReadStatus(status);
    if (!engine::Json::parse(text).is_object()) return "not a " + kind + " (the file is not a JSON object)";
    return "";
}

engine::Scene* createStartScene(const std::string& path) {
    if (startsWith(path, kScenarioFolder)) return StoryScene::createScene(path, false);
    // Has to come before the main scene, which takes every path left over.
    if (path == TutorialScene::kStagePath) return TutorialScene::createScene();
    return MainScene::createScene(path);
}
