#include "app/LayerMakers.h"

#include "app/FirstScene.h"
#include "common/ItemHoldingsHook.h"
#include "menus/TitleScreenMaker.h"
#include "menus/TopMenuLayer.h"
#include "scenario/StoryScene.h"
#include "stage/ItemManager.h"
#include "stage/UpperScreens.h"

void LayerMakers::install() {
    UpperScreens::install({
        .storyScene = [](const std::string& scriptPath, bool replay) { return StoryScene::createScene(scriptPath, replay); },
        .topMenu = []() -> engine::Node* { return TopMenuLayer::create(); },
    });
    TitleScreenMaker::install(createFirstScene);
    ItemHoldingsHook::install([] { ItemManager::getInstance()->loadHoldList(); });
}
