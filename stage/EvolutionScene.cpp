// Goes straight on to the clear scenario.
#include "stage/EvolutionScene.h"

#include "scenario/StoryScene.h"

engine::Scene* EvolutionScene::createScene(int, int, const std::string& clearScript) {
    return StoryScene::createScene(clearScript, false);
}

void EvolutionScene::phaseEnter(int) {}
