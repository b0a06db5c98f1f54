#pragma once
// EndingScene: the final picture of a route. In normal play a tap asks
// whether to finish (the question is drawn on the dialog's own picture);
// finishing clears the play progress - scores, the resume file, the story
// flags and the stage-share records, while the names and the albums stay -
// and returns to the title. Declining leaves the picture, and the next tap
// asks again. In an album replay a tap only pops back to what pushed it;
// nothing is reset.
//
// createScene(picture, replay) makes a new autoreleased scene whose only
// child is this layer; null when no node can be made. An empty path or a
// picture that does not load leaves the white layer, which works the same.
// Main thread only.
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}

class EndingScene : public engine::LayerColor {
public:
    static constexpr const char* kDialogImage = "res/Scenario/GUI/end_dialog.png";

    static engine::Scene* createScene(const std::string& picture, bool replay);

    [[nodiscard]] bool isDialogOpen() const { return dialogOpen_; }
    [[nodiscard]] bool isReplay() const { return replay_; }

protected:
    EndingScene() = default;

private:
    using engine::LayerColor::init;
    bool init(const std::string& picture, bool replay);
    void onTap();

    bool replay_ = false;
    bool dialogOpen_ = false;
};
