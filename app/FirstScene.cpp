#include "app/FirstScene.h"

#include "scenario/TitleScene.h"

engine::Scene* createFirstScene() { return TitleScene::createScene(); }
