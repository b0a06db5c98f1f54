#pragma once
// StartScene: the scene a tester or a content author opens directly
// (`velmira --start PATH`) instead of the title, over the save as it is.
//
// PATH is a resource path of a stage file, "json/Stage/<name>.json", that
// lies inside the content folder and reads as a JSON object; the tutorial's
// stage opens the tutorial scene, as the title does, and any other stage the
// main scene. Main thread only.
#include <string>

namespace engine {
class Scene;
}

// "" when `path` can be started from the content folder `resourceRoot`;
// otherwise why not, in a few words ("not a stage file under json/Stage/").
[[nodiscard]] std::string startPathProblem(const std::string& resourceRoot, const std::string& path);

// A new autoreleased scene playing `path`; null when it cannot be made.
// REQUIRES: startPathProblem(root, path) is "".
[[nodiscard]] engine::Scene* createStartScene(const std::string& path);
