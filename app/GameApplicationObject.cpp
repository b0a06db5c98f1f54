#include "app/GameApplicationObject.h"

#include "app/FirstScene.h"
#include "app/LayerMakers.h"
#include "app/PictureLanguage.h"
#include "app/SaveTroubleBanner.h"
#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "common/GameSettings.h"
#include "common/LocalizedString.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "menus/DebugMenuKey.h"
#include "menus/DesktopKeys.h"
#include "platform/PhotoSharePlugin.h"
#include "platform/RewardedVideoKit.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/StageManager.h"
#include "toolkit/SoundWrapper.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

constexpr bool kDebugMenuBuild = VELMIRA_DEBUG_MENU;

bool isStoredFalse(const GameApplication::JsonMap& options, const char* name) {
    const auto found = options.find(name);
    return found != options.end() && found->second.is_bool() && !found->second.bool_value();
}

}  // namespace

bool GameApplicationObject::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);
    director->setDesignResolutionSize(GameApplication::kDesignWidth, GameApplication::kDesignHeight);

    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({files.getWritablePath(), "res", "json", "LocalizeString"});
    // In English the pictures with words come from their English folder.
    PictureLanguage::install();

    PhotoSharePlugin::getInstance().init();
    // The first lookup loads the table; doing it now keeps the load off the
    // first screen that shows a text.
    (void)localizedString("TEST_STRING1", "");
    RewardedVideoKit::getInstance().initializeWithAppID(GameSettings::rewardedVideoAppId());
    PlayerManager::getInstance()->init();
    ItemManager::getInstance()->init();

    applyStoredSoundOptions();

    LayerMakers::install();
    SaveTroubleBanner::install();
    if (kDebugMenuBuild) DebugMenuKey::install();
    DesktopKeys::install(toggleFullscreen_);
    director->runWithScene(createFirstScene());
    return true;
}

void GameApplicationObject::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void GameApplicationObject::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    // Only main play reacts to the return; every other scene simply goes on.
    if (!MainScene::checkCurrentSceneClass()) return;
    StageManager* stage = StageManager::getInstance();
    stage->checkFeverTime();
    EnemyManager::getInstance()->loadFromLastGenTime();
    // The game itself sent the player out (a video, a share): no ad greets her return.
    if (stage->getBlockForegroundAd()) {
        stage->setBlockForegroundAd(false);
    } else {
        NativeBridge::showInterstitialAd();
    }
}

void GameApplicationObject::applyStoredSoundOptions() {
    const GameApplication::JsonMap options = GameApplication::getOptionSettingJson();
    if (isStoredFalse(options, "bgm_onoff")) SoundWrapper::setBgmEnable(false);
    if (isStoredFalse(options, "se_onoff")) SoundWrapper::setSeEnable(false);
}
