// A tap on a mob, end to end, as a player plays it on the main scene: the tap
// picks the mob, the heroine runs to a firing position and shoots, the mob is
// frozen, hit, dies and is hunted; the scores are saved, the stage's meter
// counts and the mob leaves the stage and its staged list, opening its album
// entry.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/io/Json.h"
#include "engine/scene/Sprite.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "toolkit/CountingLabel.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

constexpr const char* kStage = R"({"movable_top": 1000, "max_enemy": 6, "gen_rate": 5,
  "dest_power": 30000, "attr": "share"})";

class TapFlow : public StageFixture {
protected:
    // Runs the stage with one mob of model 101 standing on it.
    EnemyBase* stageWithOneMob() {
        store().setStringForKey("System_Save_staging_mobs", " 101");
        runStage(writeStage("tap.json", kStage));
        const auto& live = EnemyManager::getInstance()->liveList;
        return live.empty() ? nullptr : dynamic_cast<EnemyBase*>(live.front());
    }
    static engine::Vec2 onMob(const UnitBase* mob, float up) {
        const float height = mob->modelSprite ? mob->modelSprite->getContentSize().height : 0;
        return mob->getPosition() + engine::Vec2(0, height * up);
    }
};

TEST_F(TapFlow, TappedMobIsHuntedAndItsScoresSaved) {
    EnemyBase* mob = stageWithOneMob();
    ASSERT_NE(mob, nullptr);
    UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
    ASSERT_NE(heroine, nullptr);

    harness.tap(onMob(mob, 0.5f));
    EXPECT_EQ(heroine->aiState->nowState, AI_APPROACH);

    // She arrives, shoots (the mob is frozen), the shot lands and the mob is hit.
    bool sawFrozen = false;
    bool sawDamaged = false;
    for (int frame = 0; frame < 240 && !sawDamaged; ++frame) {
        harness.stepFrames(1);
        sawFrozen = sawFrozen || mob->aiState->nowState == AI_FREEZE;
        sawDamaged = mob->aiState->nowState == AI_DAMAGED;
    }
    EXPECT_TRUE(sawFrozen);
    ASSERT_TRUE(sawDamaged);
    EXPECT_EQ(heroine->aiState->nowState, AI_STOP);

    harness.stepSeconds(2.0);  // "damaged", dying, 1.1 s, removal
    EXPECT_TRUE(EnemyManager::getInstance()->liveList.empty());
    // Model 101: velmira 60, pure 40, gyaru -5, subcul 0.
    EXPECT_EQ(savedInt("velmira"), 60);
    EXPECT_EQ(savedInt("attr_pure"), 40);
    EXPECT_EQ(savedInt("attr_gyaru"), -5);
    EXPECT_EQ(savedInt("attr_subcul"), 0);
    EXPECT_EQ(store().getStringForKey("System_Save_staging_mobs", "?"), "");
    EXPECT_TRUE(EnemyManager::isOpened(101));

    Pokauter* meter = StageManager::getInstance()->getPokauter();
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(meter->getCurrentCounter(), nullptr);
    EXPECT_EQ(meter->getCurrentCounter()->getTargetValue(), 60);
}

TEST_F(TapFlow, TapStartingOffTheMobIsNotClaimedButOneEndingElsewhereIs) {
    EnemyBase* mob = stageWithOneMob();
    ASSERT_NE(mob, nullptr);
    UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
    ASSERT_NE(heroine, nullptr);
    const engine::Vec2 away = mob->getPosition() + engine::Vec2(0, 400);

    harness.touchDown(away);
    harness.touchUp(onMob(mob, 0.5f));
    EXPECT_NE(heroine->aiState->nowState, AI_APPROACH);

    harness.touchDown(onMob(mob, 0.5f));
    harness.touchUp(away);
    EXPECT_EQ(heroine->aiState->nowState, AI_APPROACH);
}

TEST_F(TapFlow, RouteStageHuntDuringFeverGainsTwiceTheModelsPoints) {
    store().setStringForKey("System_Save_staging_mobs", " 105");
    runStage("json/Stage/gyaru1.json");  // form 14, a plain attack
    UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
    ASSERT_NE(heroine, nullptr);
    EXPECT_EQ(heroine->modelId, 14);
    const auto& live = EnemyManager::getInstance()->liveList;
    ASSERT_EQ(live.size(), 1u);
    UnitBase* mob = live.front();
    StageManager::getInstance()->startFever();
    const engine::Json& model = EnemyManager::getInstance()->findModel(105);
    harness.tap(onMob(mob, 0.5f));
    harness.stepSeconds(4);
    EXPECT_EQ(savedInt("velmira"), 2 * model["velmira"].int_value());
    EXPECT_EQ(savedInt("attr_gyaru"), model["attr_gyaru"].int_value());
}

TEST_F(TapFlow, RouteStageStartedAfterTimeAwayGetsWhatItsRateOwes) {
    store().setIntegerForKey("System_Save_last_mob_gen", int(engine::Clock::nowSeconds()) - 17);
    runStage("json/Stage/gyaru1.json");                           // gen_rate 4, max_enemy 6
    EXPECT_EQ(EnemyManager::getInstance()->liveList.size(), 4u);  // at 17, 13, 9 and 5 s of credit
    EXPECT_EQ(store().getIntegerForKey("System_Save_last_mob_gen", -1), 0);
}

}  // namespace
