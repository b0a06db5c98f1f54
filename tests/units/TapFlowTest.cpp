// A tap on a mob, end to end, as a player plays it: the tap picks the mob,
// the heroine runs to a firing position and shoots, the mob is frozen, hit,
// dies and is hunted; the scores are saved, the meter counts and the mob
// leaves the stage and its staged list, opening its album entry.
#include <gtest/gtest.h>

#include "engine/io/Json.h"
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

}  // namespace
