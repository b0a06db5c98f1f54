#pragma once
// StoryScene: the screen that plays a scenario file - backgrounds, music,
// sprites and dialogue - and then hands over to what the scenario names.
//
// For now it is an empty white screen that plays nothing.
#include <list>
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}

class StoryScene : public engine::LayerColor {
public:
    // A new scene playing the scenario file; `replay` is true only for album
    // replays. Null when it cannot be made.
    static engine::Scene* createScene(const std::string& path, bool replay);

    [[nodiscard]] static std::list<int> getOpenList();
    [[nodiscard]] static bool isOpened(int id);
    static void addOpenFlag(int id);

    // The scenario file it was made for.
    [[nodiscard]] const std::string& getPath() const { return path_; }

protected:
    StoryScene() = default;

private:
    std::string path_;
};
