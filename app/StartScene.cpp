#include "app/StartScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"
#include "stage/MainScene.h"
#include "stage/TutorialScene.h"

namespace {

constexpr const char* kStageFolder = "json/Stage/";

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// True when `inner` names something inside `outer` (both made absolute and
// free of "." and ".." first, links followed where they exist).
bool liesInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    std::error_code error;
    const auto base = std::filesystem::weakly_canonical(outer, error);
    if (error) return false;
    const auto target = std::filesystem::weakly_canonical(inner, error);
    if (error) return false;
    const auto relative = target.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string startPathProblem(const std::string& resourceRoot, const std::string& path) {
    if (!startsWith(path, kStageFolder) || path.size() <= std::string(kStageFolder).size()) {
        return "not a stage file under json/Stage/";
    }
    const std::filesystem::path root(resourceRoot);
    const std::filesystem::path file = root / path;
    if (!liesInside(root / kStageFolder, file)) return "lies outside the content's json/Stage/ folder";
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file)) return "no such stage file in " + resourceRoot;
    std::ostringstream text;
    text << in.rdbuf();
    if (!engine::Json::parse(text.str()).is_object()) return "not a stage (the file is not a JSON object)";
    return "";
}

engine::Scene* createStartScene(const std::string& path) {
    if (path == TutorialScene::kStagePath) return TutorialScene::createScene();
    return MainScene::createScene(path);
}
