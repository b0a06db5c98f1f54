// A tap on a mob, end to end, as a player plays it: the tap picks the mob,
// the heroine runs to a firing position and shoots, the mob is frozen, hit,
// dies and is hunted; the scores are saved, the meter counts and the mob
// leaves the stage and its staged list, opening its album entry.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/io/Json.h"
#include "stage/StageManager.h"
#include "tests/units/UnitStage.h"
#include "toolkit/CountingLabel.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

using engine::Json;
using units_test::UnitStage;

TEST(TapFlow, TappedMobIsHuntedAndItsScoresSaved) {
    UnitStage stage;
    stage.startWithMobs(" 101");
    EnemyBase* mob = stage.firstMob();
    ASSERT_NE(mob, nullptr);
    UnitBase* heroine = stage.player();
    ASSERT_NE(heroine, nullptr);

    stage.tapUnit(mob);
    EXPECT_EQ(heroine->aiState->nowState, AI_APPROACH);

    // She arrives, shoots (the mob is frozen), the shot lands and the mob is hit.
    bool sawFrozen = false;
    bool sawDamaged = false;
    for (int frame = 0; frame < 240 && !sawDamaged; ++frame) {
        stage.harness().stepFrames(1);
        sawFrozen = sawFrozen || mob->aiState->nowState == AI_FREEZE;
        sawDamaged = mob->aiState->nowState == AI_DAMAGED;
    }
    EXPECT_TRUE(sawFrozen);
    ASSERT_TRUE(sawDamaged);
    EXPECT_EQ(heroine->aiState->nowState, AI_STOP);

    stage.harness().stepSeconds(2.0);  // "damaged", dying, 1.1 s, removal
    EXPECT_TRUE(stage.live().empty());
    // Model 101: velmira 60, pure 40, gyaru -5, subcul 0.
    EXPECT_EQ(stage.saveInt("velmira"), 60);
    EXPECT_EQ(stage.saveInt("attr_pure"), 40);
    EXPECT_EQ(stage.saveInt("attr_gyaru"), -5);
    EXPECT_EQ(stage.saveInt("attr_subcul"), 0);
    EXPECT_EQ(stage.saveString("staging_mobs"), "");
    EXPECT_TRUE(EnemyManager::isOpened(101));

    bool meterCounts = false;
    for (CountingLabel* counter : stage.harness().findAll<CountingLabel>())
        meterCounts = meterCounts || counter->getTargetValue() == 60;
    EXPECT_TRUE(meterCounts);
}

TEST(TapFlow, TapStartingOffTheMobIsNotClaimedButOneEndingElsewhereIs) {
    UnitStage stage;
    stage.startWithMobs(" 101");
    EnemyBase* mob = stage.firstMob();
    ASSERT_NE(mob, nullptr);
    UnitBase* heroine = stage.player();
    const engine::Vec2 onMob = mob->getPosition() + engine::Vec2(0, 90);
    const engine::Vec2 away = mob->getPosition() + engine::Vec2(0, 400);

    stage.harness().touchDown(away);
    stage.harness().touchUp(onMob);
    EXPECT_NE(heroine->aiState->nowState, AI_APPROACH);

    stage.harness().touchDown(mob->getPosition() + engine::Vec2(0, 90));
    stage.harness().touchUp(away);
    EXPECT_EQ(heroine->aiState->nowState, AI_APPROACH);
}

TEST(TapFlow, RouteStageHuntDuringFeverGainsTwiceTheModelsPoints) {
    UnitStage stage;
    stage.setSaveString("staging_mobs", " 105");
    stage.startShipped("json/Stage/gyaru1.json");  // form 14, a plain attack
    ASSERT_NE(stage.player(), nullptr);
    EXPECT_EQ(stage.player()->modelId, 14);
    StageManager::getInstance()->startFever();
    EnemyBase* mob = stage.firstMob();
    ASSERT_NE(mob, nullptr);
    const Json& model = EnemyManager::getInstance()->findModel(105);
    stage.tapUnit(mob);
    stage.harness().stepSeconds(4);
    EXPECT_EQ(stage.saveInt("velmira"), 2 * model["velmira"].int_value());
    EXPECT_EQ(stage.saveInt("attr_gyaru"), model["attr_gyaru"].int_value());
}

TEST(TapFlow, RouteStageStartedAfterTimeAwayGetsWhatItsRateOwes) {
    UnitStage stage;
    stage.setSaveInt("last_mob_gen", int(engine::Clock::nowSeconds()) - 17);
    stage.startShipped("json/Stage/gyaru1.json");  // gen_rate 4, max_enemy 6
    EXPECT_EQ(stage.live().size(), 4u);              // at 17, 13, 9 and 5 s of credit
    EXPECT_EQ(stage.saveInt("last_mob_gen", -1), 0);
}

}  // namespace
