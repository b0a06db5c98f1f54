#include "app/LayerMakers.h"

#include <memory>

#include "app/FirstScene.h"
#include "common/ItemHoldingsHook.h"
#include "menus/TitleScreenMaker.h"
#include "menus/TopMenuLayer.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryScene.h"
#include "stage/ItemManager.h"
#include "stage/UpperScreens.h"

void LayerMakers::install() {
    UpperScreens::install({
        .storyScene = [](const std::string& scriptPath, bool replay) { return StoryScene::createScene(scriptPath, replay); },
        .topMenu = []() -> engine::Node* { return TopMenuLayer::create(); },
        .talkScript = [](const std::string& scriptPath) -> std::unique_ptr<TalkScript> {
            auto script = std::make_unique<ScriptManager>();
            script->init(scriptPath);
            return script;
        },
    });
    TitleScreenMaker::install(createFirstScene);
    ItemHoldingsHook::install([] { ItemManager::getInstance()->loadHoldList(); });
}
