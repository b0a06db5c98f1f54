#pragma once
// EvolutionScene: the celebration of the heroine changing form after a stage
// clear, before the clear scenario plays.
//
// For now it shows nothing of the change: its scene is the clear scenario's
// story scene itself.
#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Scene;
}

class EvolutionScene : public engine::LayerColor {
public:
    // A new scene for the change from the current form to the target form,
    // followed by the clear scenario; null when it cannot be made.
    static engine::Scene* createScene(int currentModelId, int targetModelId, const std::string& clearScript);
    void phaseEnter(int phase);

protected:
    EvolutionScene() = default;
};
