#pragma once
// StageManager: runs one stage of main play - the stage description, the
// stage layer with its background and score meter, the stage area where
// units walk and items drop, and, every frame, the fever, the clear
// countdown and the item drop rolls.
//
// A single instance, created on first use by getInstance(); the main scene
// destroys it with itself, so each main scene gets a fresh one. While it
// lives it is the units' view of the stage (StageView). Its destructor takes
// the stage layer out of its parent and lets go of the items lying on the
// stage. The item drop countdown is not part of the instance: it
// carries over from stage to stage for the whole process.
//
// Content never makes it fail loudly: a stage file that is missing or not an
// object leaves no stage layer (init returns false); a missing background,
// meter or drop image leaves that piece out. Main thread only; every timer
// advances inside update() or in engine actions on the same thread.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Json.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "units/StageView.h"

class Pokauter;

class StageManager : private StageView {
public:
    static constexpr int kBackgroundTag = 501;
    static constexpr int kFeverDarkTag = 50101;
    static constexpr int kMeterZOrder = 10000;
    static constexpr int kEffectZOrder = 8000;
    static constexpr float kFeverSeconds = 15;
    static constexpr float kClearSeconds = 4;
    static constexpr float kDefaultItemDropDelay = 10;
    static constexpr float kSceneFadeSeconds = 0.8f;
    static constexpr const char* kEtcFolder = "res/Stage/Etc/";
    static constexpr const char* kFeverMusic = "res/Sound/Stage/BGM/fever";
    static constexpr const char* kBadEndScript = "json/Scenario/bad_end.json";

    // One row of the drop table: an item and its percent chance per roll.
    struct DropEntry {
        int itemId;
        int odds;
        bool operator==(const DropEntry&) const = default;
    };

    static StageManager* getInstance();
    static void destroyInstance();
    // The stage the units see (StageViewCalls): the instance, while it
    // exists and is not being destroyed; null otherwise. Never creates one.
    [[nodiscard]] static StageView* stageInPlay();
    ~StageManager() override;
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    // Loads the stage file and builds the stage layer (not yet added to any
    // scene). False, changing nothing, when the file is not a JSON object.
    bool init(const std::string& path);
    // Fever, clear countdown and item drops, in that order.
    void update(float dt);

    // A 15-second fever; nothing without a stage layer.
    void startFever();
    // Shows "5" to "1" over the last `countStart` seconds of a fever of
    // `feverTime` seconds.
    void addFeverEndCountDown(float feverTime, float countStart);
    // Nothing without a stage layer.
    void endFever();
    // Copies the stored last fever time into the main scene holding the stage.
    void checkFeverTime();

    // Shows the value on the meter and reserves the clear once it reaches the
    // target; nothing without a meter.
    void updateVelmiraLabel(int value, bool animate);
    // Starts the 4-second clear sequence.
    void stageClear();
    [[nodiscard]] bool checkBadEnd() const;
    [[nodiscard]] int selectEvolTarget(int modelId, const std::vector<engine::Json>& list) const;
    [[nodiscard]] std::string selectNextScenario(int modelId, const std::vector<engine::Json>& list) const;
    // The item to drop now, or -1.
    int checkItemDrop(float dt);
    // Places an item the player can pick up; nothing for an item without a
    // model or a "drop_img".
    void dropItem(int itemId, engine::Vec2 point);

    void setBlockForegroundAd(bool block) { blockForegroundAd_ = block; }
    [[nodiscard]] bool getBlockForegroundAd() const { return blockForegroundAd_; }

    // ---- what units, managers and the meter read ----
    // Null before init succeeds.
    [[nodiscard]] engine::LayerColor* getStageLayer() const { return stageLayer_.get(); }
    // Null when the stage has no meter.
    [[nodiscard]] Pokauter* getPokauter() const { return pokauter_; }
    [[nodiscard]] const engine::Rect& getStageArea() const { return stageArea_; }
    [[nodiscard]] const engine::Json& getStageJson() const { return stageJson_; }
    // 0 in play, above 0 while clearing, -1 once handed over.
    [[nodiscard]] float getClearCountDown() const { return clearCountDown_; }
    [[nodiscard]] float getFeverTimeLeft() const { return feverTimeLeft_; }
    [[nodiscard]] float getItemDropDelay() const { return itemDropDelay_; }
    [[nodiscard]] const std::vector<DropEntry>& getDropTable() const { return dropTable_; }
    [[nodiscard]] const std::vector<engine::RefPtr<engine::Sprite>>& getDropItems() const {
        return dropItems_;
    }

    // "movable_top" is held within this many design points either way, so
    // the area and every position in it stay finite.
    static constexpr float kMovableTopBound = 100000;
    // The stage area for a walking-area top and a visible height.
    [[nodiscard]] static engine::Rect stageAreaFor(float movableTop, engine::Size visible);
    // The carried-over drop countdown, and its reset to "never rolled" (tests).
    [[nodiscard]] static float getItemDropCountDown();
    static void resetItemDropCountDownForTesting();

private:
    bool leaving_ = false;  // set as the destructor starts
    StageManager();

    // ---- the units' view of this stage ----
    engine::Node* stageLayer() const override;
    const engine::Rect& stageArea() const override { return stageArea_; }
    const engine::Json& stageDescription() const override { return stageJson_; }
    float clearCountDown() const override { return clearCountDown_; }
    float feverTimeLeft() const override { return feverTimeLeft_; }
    bool tutorialRunning() const override;
    void showScores(const PlayerScores& scores, bool animate) override;

    void buildDropTable();
    void spawnFeverShines();
    void feverStartWork();
    void clearHandOver();
    void pickUpItem(engine::Sprite* item, int itemId);
    [[nodiscard]] bool stageLayerIsInMainScene() const;
    void setMainSceneLastFeverTime(int seconds) const;

    engine::RefPtr<engine::LayerColor> stageLayer_;
    Pokauter* pokauter_ = nullptr;  // a child of the stage layer
    engine::Rect stageArea_;
    engine::Json stageJson_;
    float clearCountDown_ = 0;
    std::vector<DropEntry> dropTable_;
    std::vector<engine::RefPtr<engine::Sprite>> dropItems_;
    float feverTimeLeft_ = 0;
    float itemDropDelay_ = kDefaultItemDropDelay;
    bool blockForegroundAd_ = false;
};
