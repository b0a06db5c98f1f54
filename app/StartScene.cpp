/*
 * Checks a resource path and picks the scene that plays it. The folder prefix decides both which
 * content folder the path must stay in and which kind of scene opens. The place is checked before
 * the file is touched, and the scene is made without checking again.
 */
#include "app/StartScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"
#include "scenario/StoryScene.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"

namespace {

constexpr const char* kStageFolder = "json/Stage/";
constexpr const char* kScenarioFolder = "json/Scenario/";

// Searching backwards from position 0 can only match at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// True when `inner` names something inside `outer` (both made absolute and
// free of "." and ".." first, links followed where they exist).
bool liesInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    // With an error code the calls report failure instead of throwing, and a path that cannot be
    // resolved counts as outside.
    std::error_code error;
    const auto base = std::filesystem::weakly_canonical(outer, error);
    if (error) return false;
    const auto target = std::filesystem::weakly_canonical(inner, error);
    if (error) return false;
    // Under /c/json/Stage, the file /c/json/Stage/a.json becomes "a.json" and is inside, while
    // /c/x.json becomes "../../x.json" and is outside.
    const auto relative = target.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string startPlaceProblem(const std::string& resourceRoot, const std::string& path) {
    const std::string folder = startsWith(path, kScenarioFolder) ? kScenarioFolder : kStageFolder;
    // Anything but a scenario path is measured against the stage folder, so this one test refuses
    // every other prefix, and the bare folder name as well.
    if (!startsWith(path, folder) || path.size() <= folder.size()) {
        return "not a stage or scenario file (json/Stage/... or json/Scenario/...)";
    }
    const std::filesystem::path root(resourceRoot);
    // The prefix alone is not enough: "json/Stage/../../x.json" passes it but resolves to a file
    // beside the json folder.
    if (!liesInside(root / folder, root / path)) return "lies outside the content's " + folder + " folder";
    return "";
}

std::string startPathProblem(const std::string& resourceRoot, const std::string& path) {
    if (std::string problem = startPlaceProblem(resourceRoot, path); !problem.empty()) return problem;
    const std::string kind = startsWith(path, kScenarioFolder) ? "scenario" : "stage";
    const std::filesystem::path file = std::filesystem::path(resourceRoot) / path;
    std::ifstream in(file, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, so folders are ruled out
    // separately.
    if (!in || std::filesystem::is_directory(file)) return "no such " + kind + " file in " + resourceRoot;
    std::ostringstream text;
    text << in.rdbuf();
    if (!engine::Json::parse(text.str()).is_object()) return "not a " + kind + " (the file is not a JSON object)";
    return "";
}

engine::Scene* createStartScene(const std::string& path) {
    if (startsWith(path, kScenarioFolder)) return StoryScene::createScene(path, false);
    // Must come before the general stage case, which would open the tutorial's file in a main
    // scene.
    if (path == TutorialScene::kStagePath) return TutorialScene::createScene();
    return MainScene::createScene(path);
}
