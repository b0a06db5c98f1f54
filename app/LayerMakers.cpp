/*
 * Fills the tables of functions through which lower layers reach code above them. install() only
 * hands the functions over; the lambdas fetch the managers' instances when they are called rather
 * than keeping them, so the order in which the tables are filled doesn't depend on those managers.
 * presentItem and playerPosition return an empty optional when they have no answer.
 */
#include "app/LayerMakers.h"

#include <memory>

#include "app/FirstScene.h"
#include "bridge/MainSceneHooks.h"
#include "bridge/ShareHooks.h"
#include "common/ItemHoldingsHook.h"
#include "menus/TitleScreenMaker.h"
#include "menus/TopMenuLayer.h"
#include "scenario/ScriptManager.h"
#include "scenario/StoryScene.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "stage/UpperScreens.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"
#include "units/UnitBase.h"

void LayerMakers::install() {
    UpwardCalls<StageViewCalls>::install({.stageInPlay = StageManager::stageInPlay});
    UpwardCalls<MainSceneCalls>::install({.sceneInPlay = MainScene::hostHooks});
    UpwardCalls<UpperScreens>::install({
        .storyScene = [](const std::string& scriptPath,
                         bool replay) { return StoryScene::createScene(scriptPath, replay); },
        .topMenu = []() -> engine::Node* { return TopMenuLayer::create(); },
        .talkScript = [](const std::string& scriptPath) -> std::unique_ptr<TalkScript> {
            auto script = std::make_unique<ScriptManager>();
            // init() runs before the script is handed over, so the caller gets it with its path
            // already given.
            script->init(scriptPath);
            return script;
        },
    });
    UpwardCalls<TitleScreenMaker>::install({.titleScreen = createFirstScene});
    UpwardCalls<ItemHoldingsHook>::install(
        {.reloadHoldings = [] { ItemManager::getInstance()->loadHoldList(); }});
    UpwardCalls<ShareHooks>::install({
        .presentRandomItem = [] { return ItemManager::getInstance()->presentRandomItem(); },
        .presentItem = [](int id) -> std::optional<std::string> {
            ItemManager* items = ItemManager::getInstance();
            const engine::Json model = items->getItemModel(id);
            // Tested before the hold list is touched, so an id without a model adds nothing.
            if (model.is_null()) return std::nullopt;
            items->addHoldList(id, true);
            return model["name"].is_string() ? model["name"].string_value() : std::string("???");
        },
        .setBlockForegroundAd = [](bool block) { StageManager::getInstance()->setBlockForegroundAd(block); },
        .playerPosition = []() -> std::optional<engine::Vec2> {
            const UnitBase* player = PlayerManager::getInstance()->playerUnit;
            // The position is relative to the parent, so without one there is nothing to convert
            // to world space.
            if (!player || !player->getParent()) return std::nullopt;
            return player->getParent()->convertToWorldSpace(player->getPosition());
        },
    });
}
