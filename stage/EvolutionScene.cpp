// Goes straight on to the clear scenario.
#include "stage/EvolutionScene.h"

#include "stage/UpperScreens.h"

engine::Scene* EvolutionScene::createScene(int, int, const std::string& clearScript) {
    return UpperScreens::makeStoryScene(clearScript, false);
}

void EvolutionScene::phaseEnter(int) {}
