#include "app/FirstScene.h"

#include "app/StandInTitleScene.h"

engine::Scene* createFirstScene() { return StandInTitleScene::create(); }
