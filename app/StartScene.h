#pragma once
// StartScene: the scene a tester or a content author opens directly
// (`velmira --start PATH`) instead of the title, over the save as it is.
//
// PATH is a resource path of a stage file, "json/Stage/<name>.json", or of a
// scenario file, "json/Scenario/<name>.json", that lies inside the content
// folder and reads as a JSON object; the tutorial's stage opens the tutorial
// scene, as the title does, any other stage the main scene, and a scenario a
// story scene in normal play (StoryScene::createScene(path, false)), which
// records it as the file to resume from. Main thread only.
#include <string>

namespace engine {
class Scene;
}

// "" when `path` can be started from the content folder `resourceRoot`;
// otherwise why not, in a few words ("not a stage or scenario file").
[[nodiscard]] std::string startPathProblem(const std::string& resourceRoot, const std::string& path);
// The part of startPathProblem that does not read the file: "" when `path`
// names a place for a stage or scenario file inside `resourceRoot`, whether
// a file is there or not (a watched file may come and go).
[[nodiscard]] std::string startPlaceProblem(const std::string& resourceRoot, const std::string& path);

// A new autoreleased scene playing `path`; null when it cannot be made.
// REQUIRES: startPathProblem(root, path) is "".
[[nodiscard]] engine::Scene* createStartScene(const std::string& path);
