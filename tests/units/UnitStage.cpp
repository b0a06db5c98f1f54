/*
 * Puts the two unit managers on a small stage of its own and steps them frame by frame. Every
 * start path ends in build(), which reads the stage description back from its file, creates the
 * TestStage that answers the units' StageView calls, initialises the managers and schedules one
 * step callback in the scene. Queries then read the managers' state or what the view recorded. The
 * view must exist before the managers are initialised and must outlive them at teardown.
 */
#include "tests/units/UnitStage.h"

#include <filesystem>
#include <fstream>

#include "common/GameUtil.h"
#include "common/SaveKeys.h"
#include "engine/core/Director.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "toolkit/SoundWrapper.h"
#include "units/BossBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/StageView.h"

namespace units_test {

using engine::Json;

// The stage the units stand on, playing the stage manager's part towards them.
class TestStage : public StageView {
public:
    explicit TestStage(Json description) : description_(std::move(description)) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        layer_ = engine::LayerColor::create({255, 255, 255, 0}, visible.width, visible.height);
        const float top = engine::jsonFloat(description_, "movable_top", 0);
        // The rectangle holds an origin and a size, so the 150 below the area is taken off its
        // height: a "movable_top" of 1000 gives a height of 850, from y 150 to 1000.
        area_ = {0, 150, visible.width, top - 150};
        // The callback captures this, so the destructor has to replace it before the object goes;
        // a copy would clear it too early, hence no copying.
        UpwardCalls<StageViewCalls>::install({.stageInPlay = [this]() -> StageView* { return this; }});
    }
    ~TestStage() override {
        UpwardCalls<StageViewCalls>::install({});
        if (layer_->getParent()) layer_->removeFromParent();
    }
    TestStage(const TestStage&) = delete;
    TestStage& operator=(const TestStage&) = delete;

    engine::Node* stageLayer() const override { return layer_.get(); }
    const engine::Rect& stageArea() const override { return area_; }
    const Json& stageDescription() const override { return description_; }
    float clearCountDown() const override { return clearCountDown_; }
    float feverTimeLeft() const override { return feverTimeLeft_; }
    bool tutorialRunning() const override { return false; }
    // Counts every call, even one that repeats the same score, so a test can tell a repeated
    // report from none.
    void showScores(const PlayerScores& scores, bool) override {
        shownVelmira_ = scores.velmira;
        ++scoresShown_;
    }

    void update(float dt) {
        killValue(clearCountDown_, 1, dt);
        killValue(feverTimeLeft_, 1, dt);
    }
    void startClear() { clearCountDown_ = 4; }
    void startFever() { feverTimeLeft_ = 15; }
    [[nodiscard]] int shownVelmira() const { return shownVelmira_; }
    // How many times the meter was told of a change.
    [[nodiscard]] int scoresShown() const { return scoresShown_; }

private:
    engine::RefPtr<engine::LayerColor> layer_;
    engine::Rect area_;
    Json description_;
    float clearCountDown_ = 0;
    float feverTimeLeft_ = 0;
    int shownVelmira_ = -1;
    int scoresShown_ = 0;
};

Json::object baseStage() {
    return Json::object{{"movable_top", Json(1000)},
                        {"max_enemy", Json(6)},
                        {"gen_rate", Json(5)},
                        {"dest_power", Json(30000)},
                        {"attr", Json("share")}};
}

UnitStage::UnitStage(const std::string& resourceRoot)
    : harness_(std::make_unique<testing_support::Harness>(resourceRoot)) {
    SoundWrapper::resetForTesting();
}

// Done in the body because members are destroyed only afterwards; the managers are singletons and
// would otherwise outlive the harness.
UnitStage::~UnitStage() {
    tearDownManagers();
}

// The view goes last, so units being destroyed with their managers can still reach the stage.
void UnitStage::tearDownManagers() {
    EnemyManager::destroyInstance();
    PlayerManager::destroyInstance();
    view_.reset();
}

// An existing file is replaced. The temporary stream closes at the end of its statement, so the
// text is written out before build() reads it.
void UnitStage::writeFile(const std::string& relative, const std::string& text) const {
    const std::filesystem::path target = harness_->writablePath() + relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << text;
}

void UnitStage::writeJson(const std::string& relative, const Json& value) const {
    writeFile(relative, value.dump());
}

void UnitStage::start(const Json::object& stage, int playerModel) {
    stageFile_ = "json/Stage/unit_test.json";
    writeJson(stageFile_, Json(stage));
    build(playerModel);
}

// Built with no player first, because the form is named in the description, which is known only
// once build() has read it. Without "player_model" it is form 1.
void UnitStage::startShipped(const std::string& stageFile) {
    stageFile_ = stageFile;
    build(0);
    if (view_)
        PlayerManager::getInstance()->loadPlayer(jsonInt(view_->stageDescription(), "player_model", 1));
}

// The save entry is written first so that it is in place when build() initialises the managers.
void UnitStage::startWithMobs(const std::string& staged, int playerModel) {
    setSaveString("staging_mobs", staged);
    start(baseStage(), playerModel);
}

// The harness, its save store and stageFile_ are kept, so the same stage is read again.
void UnitStage::restart(int playerModel) {
    tearDownManagers();
    build(playerModel);
}

// Expects view_ to be empty, as restart() ensures. When the file yields no JSON object, it returns
// with view_ null and the managers not initialised, which is why other methods test view_.
void UnitStage::build(int playerModel) {
    engine::Scene* scene = harness_->runEmptyScene();
    const Json description = readJsonFromFile(stageFile_);
    if (!description.is_object()) return;
    view_ = std::make_unique<TestStage>(description);
    scene->addChild(view_->stageLayer());
    PlayerManager::getInstance()->init();
    EnemyManager::getInstance()->init();
    if (playerModel != 0) PlayerManager::getInstance()->loadPlayer(playerModel);
    engine::Node* driver = engine::Node::create();
    scene->addChild(driver);
    // The managers are looked up on each step, not captured, so no pointer is kept across a
    // teardown. The view's timers run last: in the first step after startClear() the units still
    // read the full 4.
    driver->schedule(
        [this](float dt) {
            EnemyManager::getInstance()->update(dt);
            PlayerManager::getInstance()->update(dt);
            if (view_) view_->update(dt);
        },
        "main_step");
}

void UnitStage::startClear() {
    if (!view_) return;
    view_->startClear();
    // Queued after the countdown is set, so whatever asks the view during this call already sees
    // the clear running.
    EnemyManager::getInstance()->addDestroyAll();
}

void UnitStage::startFever() {
    if (view_) view_->startFever();
}

int UnitStage::shownVelmira() const {
    return view_ ? view_->shownVelmira() : -1;
}
int UnitStage::scoresShown() const {
    return view_ ? view_->scoresShown() : 0;
}

UnitBase* UnitStage::player() const {
    return PlayerManager::getInstance()->playerUnit;
}

// A copy of the list, so a caller may loop over it while the manager changes its own. It holds
// plain pointers and keeps no unit alive.
std::vector<UnitBase*> UnitStage::live() const {
    const auto& list = EnemyManager::getInstance()->liveList;
    return {list.begin(), list.end()};
}

// Keeps the list's order and repeats: two units of model 3 give 3 twice.
std::vector<int> UnitStage::liveIds() const {
    std::vector<int> ids;
    for (UnitBase* unit : live()) ids.push_back(unit->modelId);
    return ids;
}

EnemyBase* UnitStage::firstMob() const {
    for (UnitBase* unit : live()) {
        if (auto* mob = dynamic_cast<EnemyBase*>(unit)) return mob;
    }
    return nullptr;
}

BossBase* UnitStage::firstBoss() const {
    for (UnitBase* unit : live()) {
        if (auto* boss = dynamic_cast<BossBase*>(unit)) return boss;
    }
    return nullptr;
}

// Names pass through SaveKeys::key here and in the setters alike, so a value set under a name is
// read back under that same name.
int UnitStage::saveInt(const std::string& name, int fallback) const {
    return engine::SaveStore::getInstance().getIntegerForKey(SaveKeys::key(name), fallback);
}

std::string UnitStage::saveString(const std::string& name, const std::string& fallback) const {
    return engine::SaveStore::getInstance().getStringForKey(SaveKeys::key(name), fallback);
}

void UnitStage::setSaveInt(const std::string& name, int value) const {
    engine::SaveStore::getInstance().setIntegerForKey(SaveKeys::key(name), value);
}

void UnitStage::setSaveString(const std::string& name, const std::string& value) const {
    engine::SaveStore::getInstance().setStringForKey(SaveKeys::key(name), value);
}

// Aims half the sprite's height above the unit's position: a height of 120 taps 60 higher. Without
// a sprite the tap lands on the position itself.
void UnitStage::tapUnit(const UnitBase* unit) {
    const float height = unit->modelSprite ? unit->modelSprite->getContentSize().height : 0;
    harness_->tap(unit->getPosition() + engine::Vec2(0, height * 0.5f));
}

}  // namespace units_test
