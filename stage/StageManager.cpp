/*
 * Runs one stage of play from its JSON description. init reads the file and builds the layer,
 * meter, stage area and drop table; update then drives the rest. The fever and the clear are
 * countdowns: startFever and stageClear set them, and update calls endFever and clearHandOver when
 * they run out. A score travels from showScores to the meter, which is asked to reserve the clear
 * once the target is reached; after stageClear, clearHandOver chooses and records what follows and
 * replaces the scene. Item drops share clearCountDown_ with the clear, so they stay off from
 * stageClear until the next init.
 */
#include "stage/StageManager.h"

#include <algorithm>

#include "bridge/NativeBridge.h"
#include "common/GameApplication.h"
#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/TransitionScene.h"
#include "stage/EvolutionScene.h"
#include "stage/ItemDlgLayer.h"
#include "stage/ItemManager.h"
#include "stage/MainScene.h"
#include "stage/Pokauter.h"
#include "stage/TutorialScene.h"
#include "stage/UpperScreens.h"
#include "toolkit/EffectTemplete.h"
#include "toolkit/SoundWrapper.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

// Made by getInstance, deleted by destroyInstance. It stays set while the destructor runs, so
// stageInPlay has to look at leaving_ as well.
StageManager* instance = nullptr;

// The drop countdown outlives every stage manager, so a stage that ends just
// before a roll does not make the next one start its wait from scratch.
struct DropCountDown {
    float seconds = 0;
    // Tells a countdown that has never been set from one that has run down to 0; both have seconds
    // at 0.
    bool started = false;
};
DropCountDown dropCountDown;

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

// A banner whose picture is missing still carries its timed work.
engine::Node* bannerOrCarrier(const std::string& image) {
    if (engine::Sprite* sprite = engine::Sprite::create(image)) return sprite;
    return engine::Node::create();
}

// A null scene changes nothing, so the current scene stays on screen.
void replaceSceneThroughWhite(engine::Scene* scene) {
    if (!scene) return;
    if (auto* fade =
            engine::TransitionFade::create(StageManager::kSceneFadeSeconds, scene, engine::Color3B::WHITE)) {
        engine::Director::getInstance()->replaceScene(fade);
    }
}

// Without a "bgm" string nothing is started and nothing is stopped, so music already playing goes
// on. endFever therefore stops the fever music itself first.
void playStageMusic(const engine::Json& stage) {
    if (stage["bgm"].is_string()) SoundWrapper::playBGM(stage["bgm"].string_value(), true);
}

}  // namespace

// The registry is told about destroyInstance each time an instance is made, so one created again
// after a destroy is registered again.
StageManager* StageManager::getInstance() {
    if (!instance) {
        instance = new StageManager();
        engine::SingletonRegistry::add(&StageManager::destroyInstance);
    }
    return instance;
}

// The pointer is cleared only after the delete. Code that calls getInstance while the destructor
// runs gets the instance being destroyed instead of creating a second one.
void StageManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

StageManager::StageManager() = default;

StageView* StageManager::stageInPlay() {
    return instance && !instance->leaving_ ? instance : nullptr;
}

engine::Node* StageManager::stageLayer() const {
    return stageLayer_.get();
}

bool StageManager::tutorialRunning() const {
    return TutorialScene::checkCurrentSceneClass();
}

// The one entry for score changes from the units. The Velmira score may reserve the clear on its
// way through updateVelmiraLabel; the attribute scores only reach the bar.
void StageManager::showScores(const PlayerScores& scores, bool animate) {
    updateVelmiraLabel(scores.velmira, animate);
    if (pokauter_) pokauter_->updateAttrBar(scores);
}

StageManager::~StageManager() {
    // What the units do as the stage layer goes, they do on the empty stage.
    leaving_ = true;
    // Done in the destructor body, while every member is still alive, because units leaving with
    // the layer may read the stage through their view of it.
    if (stageLayer_ && stageLayer_->getParent()) stageLayer_->removeFromParent();
    dropItems_.clear();
}

float StageManager::getItemDropCountDown() {
    return dropCountDown.seconds;
}

// Clearing started as well makes the next checkItemDrop begin with the full delay of its own
// stage.
void StageManager::resetItemDropCountDownForTesting() {
    dropCountDown = {};
}

// The area starts at y 150, and half of the height the screen lacks against the design is taken
// off its top. With movableTop 1000 and a screen 200 shorter than the design, the height is 1000 -
// 100 - 150 = 750. If that cut makes it negative, the uncut height is used: movableTop 200 and 400
// missing give -150, so 50 is taken.
engine::Rect StageManager::stageAreaFor(float movableTop, engine::Size visible) {
    // A huge value (1e308 reads as infinity) would make every position in
    // the area infinite and its conversions to whole points undefined; no
    // stage is anywhere near this tall.
    movableTop = std::clamp(movableTop, -kMovableTopBound, kMovableTopBound);
    const float base = movableTop - 150;
    float height = movableTop - (GameApplication::kDesignHeight - visible.height) * 0.5f - 150;
    if (height < 0) height = base;
    return {0, 150, visible.width, height};
}

bool StageManager::init(const std::string& path) {
    // Read into a local first, so a bad file leaves the running stage and its description as they
    // were.
    engine::Json stage = readJsonFromFile(path);
    if (!stage.is_object()) return false;
    stageJson_ = std::move(stage);

    const engine::Size visible = visibleSize();
    if (stageLayer_ && stageLayer_->getParent()) stageLayer_->removeFromParent();
    stageLayer_ = engine::LayerColor::create({255, 255, 255, 0}, visible.width, visible.height);
    stageLayer_->setLocalZOrder(0);
    // The meter is a child of the old layer, which has just been let go, so the pointer must not
    // outlive it. It stays null if no new meter can be made.
    pokauter_ = nullptr;
    // Back to 0 from the -1 that clearHandOver leaves; otherwise the new stage would never roll
    // for item drops.
    clearCountDown_ = 0;

    playStageMusic(stageJson_);
    if (stageJson_["bg_sprite"].is_string()) {
        if (engine::Sprite* background = engine::Sprite::create(stageJson_["bg_sprite"].string_value())) {
            background->setAnchorPoint({0.5f, 0.5f});
            background->setPosition(visible.width / 2, visible.height / 2);
            stageLayer_->addChild(background, 0, kBackgroundTag);
        }
    }
    pokauter_ = Pokauter::create(stageJson_);
    if (pokauter_) stageLayer_->addChild(pokauter_, kMeterZOrder);

    stageArea_ = stageAreaFor(engine::jsonFloat(stageJson_, "movable_top", 0), visible);
    buildDropTable();
    // The old items lay on the previous layer. Their references must go too, or they would still
    // count towards the limit of two in checkItemDrop.
    dropItems_.clear();
    itemDropDelay_ = engine::jsonFloat(stageJson_, "item_drop_delay", kDefaultItemDropDelay);
    return true;
}

// Ids that are not numbers and items without a numeric "drop_odd" get no row. An id listed twice
// gets two rows and so two chances per roll. Items with equal odds keep the order of the
// description.
void StageManager::buildDropTable() {
    dropTable_.clear();
    ItemManager* items = ItemManager::getInstance();
    for (const engine::Json& id : stageJson_["drop_items"].array_items()) {
        if (!id.is_number()) continue;
        const engine::Json model = items->getItemModel(id.int_value());
        if (model["drop_odd"].is_number())
            dropTable_.push_back({id.int_value(), model["drop_odd"].int_value()});
    }
    // Rare items are rolled first, so a common one never hides them.
    std::stable_sort(dropTable_.begin(), dropTable_.end(),
                     [](const DropEntry& a, const DropEntry& b) { return a.odds < b.odds; });
}

void StageManager::update(float dt) {
    if (feverTimeLeft_ > 0) {
        if (killValue(feverTimeLeft_, 1, dt)) {
            endFever();
        } else {
            spawnFeverShines();
        }
    }
    // The test for a positive value makes the hand-over happen once: clearHandOver sets -1, which
    // neither this line nor checkItemDrop treats as being in play.
    if (clearCountDown_ > 0 && killValue(clearCountDown_, 1, dt)) clearHandOver();

    const int itemId = checkItemDrop(dt);
    if (itemId >= 1) {
        const engine::Rect& area = stageArea_;
        const float x = float(engine::Random::randomReal(area.origin.x, area.origin.x + area.size.width));
        // Keeps a drop 300 points away from the lower and upper edge of the area. For an area from
        // 150 with height 900, y lies between 450 and 750.
        const float y =
            float(engine::Random::randomReal(area.origin.y + 300, area.origin.y + area.size.height - 300));
        dropItem(itemId, {x, y});
    }
}

// Adds up to five shines per call, each in a randomly picked band. The bands overlap in the
// corners and leave the middle free: on a 1000 by 2000 screen, x 200 to 800 with y 600 to 1400.
// The layer is used unchecked because only startFever sets the fever time, and it needs a layer.
void StageManager::spawnFeverShines() {
    const engine::Size size = visibleSize();
    const float w = size.width;
    const float h = size.height;
    // Top, left, right and bottom bands of the screen.
    const engine::Rect bands[] = {
        {0, 0.7f * h, w, 0.3f * h}, {0, 0, 0.2f * w, h}, {0.8f * w, 0, 0.2f * w, h}, {0, 0, w, 0.3f * h}};
    for (int i = 0; i < 5; ++i) {
        const engine::Rect& band = bands[engine::Random::randomInt(0, 3)];
        const float x = float(engine::Random::randomReal(band.origin.x, band.origin.x + band.size.width));
        const float y = float(engine::Random::randomReal(band.origin.y, band.origin.y + band.size.height));
        if (engine::Node* shine = EffectTemplete::fever_shine()) {
            shine->setPosition(x, y);
            stageLayer_->addChild(shine, kEffectZOrder);
        }
    }
}

// A layer not yet added has a null parent, and the cast of null gives null, so it counts as
// outside the main scene.
bool StageManager::stageLayerIsInMainScene() const {
    return stageLayer_ && dynamic_cast<MainScene*>(stageLayer_->getParent());
}

void StageManager::setMainSceneLastFeverTime(int seconds) const {
    if (auto* scene = stageLayer_ ? dynamic_cast<MainScene*>(stageLayer_->getParent()) : nullptr) {
        scene->setLastFeverTime(seconds);
    }
}

void StageManager::startFever() {
    if (!stageLayer_) return;
    // The fever time runs from here, not from the moment the banner arrives. Work started later
    // must use what is left of it.
    feverTimeLeft_ = kFeverSeconds;
    const engine::Size size = visibleSize();
    if (engine::Node* background = stageLayer_->getChildByTag(kBackgroundTag)) {
        auto* dark = engine::LayerColor::create({0, 0, 0, 200}, size.width, size.height * 2);
        background->addChild(dark, 0, kFeverDarkTag);
    }
    if (stageLayerIsInMainScene()) {
        // The stored time is the expected end, 15 seconds ahead. endFever replaces it with the
        // time at which the fever really ended.
        const int feverEnd = int(engine::Clock::nowSeconds()) + int(kFeverSeconds);
        GameApplication::setLastFeverTime(feverEnd);
        setMainSceneLastFeverTime(feverEnd);
    }

    engine::Node* banner = bannerOrCarrier(std::string(kEtcFolder) + "fever_start.png");
    banner->setPosition(1.5f * size.width, 0.5f * size.height);
    banner->setGlobalZOrder(kEffectZOrder);
    stageLayer_->addChild(banner);
    banner->runAction(engine::Sequence::create({
        engine::EaseInOut::create(engine::MoveTo::create(0.5f, {0.5f * size.width, 0.5f * size.height}), 5),
        engine::CallFunc::create([this] { feverStartWork(); }),
        engine::DelayTime::create(1),
        engine::EaseInOut::create(engine::MoveTo::create(1, {-0.5f * size.width, 0.5f * size.height}), 5),
        engine::RemoveSelf::create(),
    }));
}

// Runs when the banner reaches the middle, half a second into the fever. The boost and the end
// countdown therefore get the remaining time, about 14.5 seconds, so that both finish with the
// fever.
void StageManager::feverStartWork() {
    SoundWrapper::playBGM(kFeverMusic, true);
    PlayerManager::getInstance()->setVelBoost(2.0f, feverTimeLeft_);
    EnemyManager* enemies = EnemyManager::getInstance();
    // A copy, so the ten picks come from the same list whatever addNewEnemy does to the pool.
    const std::vector<int> pool = enemies->enemyPool;
    if (!pool.empty()) {
        for (int i = 0; i < 10; ++i) {
            int id = pool[size_t(engine::Random::randomInt(0, int(pool.size()) - 1))];
            const long roll = engine::Random::lrand48() % 10000;
            // Each of the ten enemies becomes the rare one with 200 chances in 10000, or 2%, while
            // the fever lasts, and 1% if it is already over.
            if (roll < (feverTimeLeft_ > 0 ? 200 : 100)) id = EnemyManager::kRareMobId;
            enemies->addNewEnemy(id);
        }
    }
    addFeverEndCountDown(feverTimeLeft_, 5);
}

// The holder waits, creates the digits and removes itself with them. With 14.5 seconds left and
// countStart 5 it waits 9.5 seconds, so "5" appears with five seconds to go. If less than
// countStart is left, the wait is 0 and the digits start at once.
void StageManager::addFeverEndCountDown(float feverTime, float countStart) {
    if (!stageLayer_) return;
    const engine::Size size = visibleSize();
    engine::Node* holder = engine::Node::create();
    holder->setPosition(0.5f * size.width, 0.5f * size.height + 50);
    stageLayer_->addChild(holder, kEffectZOrder);
    // The raw pointer is good here because the holder itself runs the action that calls this.
    auto countDownWork = [holder] {
        for (int n = 5; n >= 1; --n) {
            engine::Label* label = engine::Label::createWithTTF(std::to_string(n), "fonts/arial.ttf", 200);
            // A digit whose label can't be made leaves a gap. The others keep their time, since
            // each delay comes from n alone.
            if (!label) continue;
            label->setAnchorPoint({0.5f, 0.5f});
            label->setTextColor({255, 0, 0, 255});
            label->enableOutline({255, 255, 255, 255}, 2);
            label->setVisible(false);
            holder->addChild(label);
            label->runAction(engine::Sequence::create({
                engine::DelayTime::create(float(5 - n)),
                engine::Show::create(),
                engine::EaseIn::create(engine::FadeOut::create(1), 2),
            }));
        }
    };
    holder->runAction(engine::Sequence::create({
        engine::DelayTime::create(std::max(feverTime - countStart, 0.0f)),
        engine::CallFunc::create(countDownWork),
        engine::DelayTime::create(countStart + 1),
        engine::RemoveSelf::create(),
    }));
}

void StageManager::endFever() {
    if (!stageLayer_) return;
    if (engine::Node* background = stageLayer_->getChildByTag(kBackgroundTag)) {
        background->removeChildByTag(kFeverDarkTag);
    }
    const int now = int(engine::Clock::nowSeconds());
    GameApplication::setLastFeverTime(now);
    setMainSceneLastFeverTime(now);

    const engine::Size size = visibleSize();
    engine::Node* banner = bannerOrCarrier(std::string(kEtcFolder) + "fever_end.png");
    banner->setPosition(0.5f * size.width, size.height + 500);
    banner->setGlobalZOrder(kEffectZOrder);
    stageLayer_->addChild(banner);
    banner->runAction(engine::Sequence::create({
        engine::EaseBounceOut::create(engine::MoveTo::create(1, {0.5f * size.width, 0.5f * size.height})),
        engine::DelayTime::create(0.5f),
        engine::FadeOut::create(1.5f),
        // The music changes as the banner goes; removal ends the sequence, so it comes first.
        engine::CallFunc::create([this] {
            // The stop is needed for stages without "bgm", where playStageMusic does nothing and
            // the fever music would go on.
            SoundWrapper::stopBGM();
            playStageMusic(stageJson_);
        }),
        engine::RemoveSelf::create(),
    }));
}

void StageManager::checkFeverTime() {
    if (stageLayerIsInMainScene()) setMainSceneLastFeverTime(GameApplication::getLastFeverTime());
}

void StageManager::updateVelmiraLabel(int value, bool animate) {
    if (!pokauter_ || !pokauter_->getCurrentCounter()) return;
    pokauter_->getCurrentCounter()->setValue(value, animate);
    if (value >= stageJson_["dest_power"].int_value()) pokauter_->stageClearReserve();
}

void StageManager::stageClear() {
    NativeBridge::setVisibleFooterAd(false);
    // Set before the enemies are destroyed, so that anything reading the stage from then on
    // already sees the clear running. It also stops new item drops.
    clearCountDown_ = kClearSeconds;
    GameApplication::setLastMobGenTime(0);
    EnemyManager::getInstance()->addDestroyAll();
    engine::SaveStore::getInstance().deleteValueForKey(SaveKeys::key(SaveKeys::STAGING_BOSS_JSON));
    if (engine::Node* scene = stageLayer_ ? stageLayer_->getParent() : nullptr) {
        if (auto* itemDialog = dynamic_cast<ItemDlgLayer*>(scene->getChildByTag(MainScene::kItemDialogTag))) {
            itemDialog->setVisible(false);
        }
    }
}

// Decides everything from the scores first, then records the outcome in one transaction, and only
// then builds the next scene. A bad end comes before an evolution, and an evolution before the
// plain story.
void StageManager::clearHandOver() {
    PlayerManager* player = PlayerManager::getInstance();
    clearCountDown_ = -1;
    const bool badEnd = checkBadEnd();
    const engine::Json& stage = stageJson_;
    // A missing model id becomes 0, for which both select functions take their default: no
    // evolution and no script.
    const int model = stage["model_id"].is_number() ? stage["model_id"].int_value() : 0;

    int target = 0;
    if (stage["evol_id"].is_number()) target = stage["evol_id"].int_value();
    if (stage["evol_id"].is_array()) target = selectEvolTarget(model, stage["evol_id"].array_items());
    // A target the player data has no model for counts as no evolution, and the stage goes on to
    // its script.
    if (!player->modelMap.count(target)) target = 0;

    std::string script;
    if (stage["clear_script"].is_string()) script = stage["clear_script"].string_value();
    if (stage["clear_script"].is_array())
        script = selectNextScenario(model, stage["clear_script"].array_items());

    // The score goes back to zero together with the record of what follows,
    // so a close at any moment after the clear comes back to what the play
    // does next, and never to the cleared stage at zero.
    const int formOnStage = player->getPlayerUnitModelId();
    const std::string next = badEnd ? std::string(kBadEndScript) : script;
    engine::SaveStore::getInstance().runInTransaction([&] {
        player->setPlayerVelmira(0);
        // An empty script leaves the record of the current play file untouched.
        if (!next.empty()) GameApplication::updateNowPlayJson(next);
        // The script is stored along with the evolution because it is still to come after it.
        if (!badEnd && target != 0) GameApplication::setStagingEvolution(formOnStage, target, script);
    });

    if (badEnd) {
        replaceSceneThroughWhite(UpperScreens::makeStoryScene(kBadEndScript, false));
    } else if (target != 0) {
        replaceSceneThroughWhite(EvolutionScene::createScene(formOnStage, target, script));
    } else {
        replaceSceneThroughWhite(UpperScreens::makeStoryScene(script, false));
    }
}

// The check is on unless "bad_end" is explicitly false. The stage's attribute must not be below
// either of the others, and a tie is enough: for "pure", 3000 against 3000 and 2000 passes, while
// 3000 against 3001 is a bad end. "share", also the default, and unknown attributes never give
// one.
bool StageManager::checkBadEnd() const {
    if (stageJson_["bad_end"].is_bool() && !stageJson_["bad_end"].bool_value()) return false;
    const std::string attr = engine::jsonString(stageJson_, "attr", "share");
    const PlayerManager* player = PlayerManager::getInstance();
    const int pure = player->getPlayerAttrPure();
    const int gyaru = player->getPlayerAttrGyaru();
    const int subcul = player->getPlayerAttrSubcul();
    if (attr == "pure") return pure < gyaru || pure < subcul;
    if (attr == "gyaru") return gyaru < pure || gyaru < subcul;
    if (attr == "subcul") return subcul < pure || subcul < gyaru;
    return false;
}

// The array in the description only switches the choice on; its contents are not read, as the
// targets are fixed here per model. For model 10, a subcul of 4999 gives 12, 5000 gives 11 and
// 7000 gives 13.
int StageManager::selectEvolTarget(int modelId, const std::vector<engine::Json>&) const {
    const PlayerManager* player = PlayerManager::getInstance();
    switch (modelId) {
        case 5:
            return player->getPlayerAttrPure() > 4999 ? 7 : 6;
        case 10: {
            const int subcul = player->getPlayerAttrSubcul();
            return subcul > 6999 ? 13 : subcul > 4999 ? 11 : 12;
        }
        case 16:
            return player->getPlayerAttrGyaru() > 4999 ? 17 : 18;
        default:
            return 0;
    }
}

// Models 5, 10 and 16 use the same limits as selectEvolTarget, so a changed limit must change in
// both or the script will not match the new form. For model 10 the entries 0, 1 and 2 belong to
// the targets 12, 11 and 13.
std::string StageManager::selectNextScenario(int modelId, const std::vector<engine::Json>& list) const {
    const PlayerManager* player = PlayerManager::getInstance();
    const int pure = player->getPlayerAttrPure();
    const int gyaru = player->getPlayerAttrGyaru();
    const int subcul = player->getPlayerAttrSubcul();
    int index = 0;
    switch (modelId) {
        case 2:
            // The highest attribute wins. Ties go to pure first, then to gyaru: 50, 80 and 80 give
            // index 1.
            index = (pure >= gyaru && pure >= subcul) ? 0 : gyaru >= subcul ? 1 : 2;
            break;
        case 5:
            index = pure > 4999 ? 1 : 0;
            break;
        case 10:
            index = subcul > 6999 ? 2 : subcul > 4999 ? 1 : 0;
            break;
        case 16:
            index = gyaru > 4999 ? 1 : 0;
            break;
        default:
            return "";
    }
    // A list that is too short or holds something other than a string at this place gives an empty
    // script.
    if (size_t(index) >= list.size() || !list[size_t(index)].is_string()) return "";
    return list[size_t(index)].string_value();
}

int StageManager::checkItemDrop(float dt) {
    if (!dropCountDown.started) {
        // Happens once per process or registry reset. A later stage takes over the seconds left,
        // and its own delay first counts after its next roll.
        dropCountDown = {itemDropDelay_, true};
        // Kept across stages, not across a reset of the registry.
        engine::SingletonRegistry::add(&StageManager::resetItemDropCountDownForTesting,
                                       engine::SingletonRegistry::Stage::Last);
    }
    // The countdown stands still during a clear and while two items lie on the stage, and resumes
    // where it stopped.
    if (clearCountDown_ != 0 || dropItems_.size() >= 2) return -1;
    killValue(dropCountDown.seconds, 1, dt);
    if (dropCountDown.seconds > 0) return -1;

    int dropped = -1;
    for (const DropEntry& entry : dropTable_) {
        const long roll = engine::Random::lrand48() % 10000;
        // Odds are percent: 25 wins for rolls below 2500 of 10000. Each row rolls anew and the
        // first hit ends the loop, so with odds 5 and 50 the second item drops in 0.95 * 50 =
        // 47.5% of rolls. The wider type keeps huge odds from overflowing.
        if (roll < static_cast<long long>(entry.odds) * 100) {
            dropped = entry.itemId;
            break;
        }
    }
    // The wait starts again after a miss too.
    dropCountDown.seconds = itemDropDelay_;
    return dropped;
}

// The limit of two items is kept by checkItemDrop, not here, so a direct call can add more.
void StageManager::dropItem(int itemId, engine::Vec2 point) {
    if (!stageLayer_) return;
    const engine::Json model = ItemManager::getInstance()->getItemModel(itemId);
    if (!model["drop_img"].is_string()) return;
    engine::Sprite* item = engine::Sprite::create(model["drop_img"].string_value());
    if (!item) return;

    // The item hops and lands where it was placed: the moves of 100 up and down cancel out, and
    // the turns of 380 and -20 add up to one full circle.
    item->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::EaseOut::create(engine::RotateBy::create(0.5f, 380), 3),
                               engine::EaseOut::create(engine::MoveBy::create(0.5f, {0, 100}), 4)}),
        engine::DelayTime::create(0.01f),
        engine::Spawn::create({engine::EaseIn::create(engine::RotateBy::create(0.5f, -20), 3),
                               engine::EaseIn::create(engine::MoveBy::create(0.5f, {0, -100}), 4)}),
    }));

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The bounding box is in the parent's coordinates, so the touch is converted to those. An item
    // without a parent has already been taken and ignores the touch.
    listener->onTouchBegan = [item](engine::Touch* touch) {
        const engine::Node* parent = item->getParent();
        return parent &&
               item->getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()));
    };
    listener->onTouchEnded = [item, itemId](engine::Touch*) {
        StageManager::getInstance()->pickUpItem(item, itemId);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  item);

    item->setTag(itemId);
    item->setPosition(point);
    // Lower items are drawn in front, as units are.
    const int zOrder = int(stageArea_.origin.y + stageArea_.size.height - point.y);
    stageLayer_->addChild(item, zOrder);
    dropItems_.emplace_back(item);
}

void StageManager::pickUpItem(engine::Sprite* item, int itemId) {
    // The sprite's own listener is running; keep it alive until this returns.
    const engine::RefPtr<engine::Sprite> keep(item);
    item->removeFromParent();
    // The tutorial hands out its item for the lesson only.
    ItemManager::getInstance()->addHoldList(itemId, !TutorialScene::checkCurrentSceneClass());
    // Frees the item's place under the limit of two. Sprites are compared, not ids, so a second
    // item of the same kind stays in the list.
    std::erase_if(dropItems_,
                  [item](const engine::RefPtr<engine::Sprite>& held) { return held.get() == item; });
}
