// Bosses: hits and the refused second hit, revivals and their speeds, the
// final death recorded so the boss never returns, barrages, and saved boss
// records that are broken.
#include <gtest/gtest.h>

#include <cmath>

#include "common/GameApplication.h"
#include "engine/scene/DrawNode.h"
#include "tests/units/UnitStage.h"
#include "units/AiStateBase.h"
#include "units/BossBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerAiState.h"

namespace {

using engine::Json;
using units_test::UnitStage;

// Puts boss 113 into the shared base stage. With no saved record it starts at 20 points with three
// regens, the numbers the tests below count down from.
Json::object bossStage() {
    Json::object stage = units_test::baseStage();
    stage["boss"] = Json(113);
    return stage;
}

// Sends the manager's "attacked" message directly, with no tap, run or shot, so a hit takes no
// stage time and two calls in a row fall in the same frame.
void hit(UnitStage& stage, BossBase* boss) {
    EnemyManager::getInstance()->message("attacked", stage.player(), boss);
}

// A boss without an aiSystem reads as "-", which matches no state name, so a comparison fails
// instead of following a null pointer.
std::string state(const BossBase* boss) {
    return boss->aiSystem ? boss->aiSystem->getNowStateName() : "-";
}

TEST(Boss, HitWhileDamagedIsRefusedAndCountsAgainOnceItStandsAgain) {
    UnitStage stage;
    stage.start(bossStage());
    BossBase* boss = stage.firstBoss();
    ASSERT_NE(boss, nullptr);
    hit(stage, boss);
    // No frame passes between the two hits, so this one finds the boss in "damaged" and takes
    // nothing: 20 - 1 = 19, not 18.
    hit(stage, boss);
    EXPECT_EQ(state(boss), "damaged");
    EXPECT_FLOAT_EQ(boss->hp, 19);
    stage.harness().stepSeconds(0.5);  // "damaged" is three frames of 0.12 s
    EXPECT_NE(state(boss), "damaged");
    hit(stage, boss);
    EXPECT_FLOAT_EQ(boss->hp, 18);
}

TEST(Boss, DeathRevivesHiddenAfterFiveSecondsAtFullPointsAndUntappable) {
    UnitStage stage;
    stage.start(bossStage());
    BossBase* boss = stage.firstBoss();
    // With one point left, the next hit is a death while the regens are still at three.
    boss->hp = 1;
    hit(stage, boss);
    stage.harness().stepSeconds(0.5);
    EXPECT_EQ(state(boss), "dieing");
    // By now the dying has ended: one regen is used (3 to 2) and the points are back at 20, but
    // the boss stays hidden until its wait is over.
    stage.harness().stepSeconds(1.2);
    EXPECT_EQ(boss->leftRegen, 2);
    EXPECT_FLOAT_EQ(boss->hp, 20);
    EXPECT_FALSE(boss->isVisible());
    // Only the last death counts as a hunt, so this one brings no score.
    EXPECT_EQ(stage.saveInt("velmira"), 0);
    // A hidden boss must not claim the tap, or the heroine would set off towards something the
    // player cannot see.
    stage.tapUnit(boss);
    EXPECT_NE(stage.player()->aiState->nowState, AI_APPROACH);
    stage.harness().stepSeconds(5);
    EXPECT_TRUE(boss->isVisible());
    // The same unit comes back; no second boss is placed beside it.
    EXPECT_EQ(stage.live().size(), 1u);
}

TEST(Boss, EachDeathMakesItsWalkTenTimesFaster) {
    // Covering 300 points in 3.0 s is 100 points a second at three regens; 0.3 s is 1000 a second
    // at two, and 0.03 s is 10000 at one.
    struct Row {
        int leftRegen;
        double seconds;  // for a walk of 300 points
    } rows[] = {{3, 3.0}, {2, 0.3}, {1, 0.03}};
    for (const Row& row : rows) {
        UnitStage stage;
        stage.start(bossStage(), 0);
        BossBase* boss = stage.firstBoss();
        boss->leftRegen = row.leftRegen;
        // Start and target share the height 400, so the walk is exactly 400 - 100 = 300 points
        // long.
        boss->setPosition(100, 400);
        ASSERT_TRUE(
            boss->aiSystem->stateChange("walk", nullptr, {{"pos", Json(Json::array{Json(400), Json(400)})}}));
        int frames = 0;
        // The cap ends the loop if the boss never leaves "walk"; the time check below then fails
        // instead of the test hanging.
        while (state(boss) == "walk" && frames < 600) {
            stage.harness().stepFrames(1);
            ++frames;
        }
        // A walk can only be seen to end on a whole frame, so the measured time may be off by
        // about one frame; the tolerance allows for that.
        EXPECT_NEAR(frames * testing_support::kFrameDt, row.seconds, 0.02) << row.leftRegen;
    }
}

TEST(Boss, FinalDeathHuntsItOnceAndItNeverComesBack) {
    UnitStage stage;
    // The record has to be in place before the stage starts, because start places the boss from
    // it. One point and one regen make the next hit the final death.
    GameApplication::setStagingBossJson(
        {{"boss_list", Json(Json::array{Json(Json::object{
                           {"model_id", Json(113)}, {"now_hp", Json(1)}, {"left_regen", Json(1)}})})}});
    stage.start(bossStage());
    BossBase* boss = stage.firstBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_FLOAT_EQ(boss->hp, 1);
    hit(stage, boss);
    stage.harness().stepSeconds(2);
    EXPECT_TRUE(stage.live().empty());
    EXPECT_EQ(stage.saveInt("velmira"), 2500);  // boss 113's points, once
    EXPECT_EQ(stage.saveInt("attr_pure"), 400);
    // The list stays saved as an empty list. That is what keeps the boss away after the restart,
    // although the stage description still names 113.
    EXPECT_EQ(stage.saveString("staging_boss_json"), "{\"boss_list\":[]}");
    stage.restart();
    EXPECT_EQ(stage.firstBoss(), nullptr);
}

TEST(Boss, ItsGaugeReadsLeftToRightWhicheverWayItTurns) {
    UnitStage stage;
    stage.start(bossStage());
    BossBase* boss = stage.firstBoss();
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(boss->hpGauge, nullptr);
    // The boss starts from the middle of the 750-wide screen, so the targets at 100 and 650 lie on
    // opposite sides and it has to turn.
    boss->setPositionX(375);
    float bossScales[2] = {};
    for (int side = 0; side < 2; ++side) {
        const float towards = side == 0 ? 100.0f : 650.0f;
        SCOPED_TRACE(towards);
        boss->aiSystem->stateChange("stop", nullptr, {});
        ASSERT_EQ(state(boss), "stop");
        boss->aiSystem->stateChange("walk", nullptr,
                                    {{"pos", Json(Json::array{towards, boss->getPositionY()})}});
        // The turn reaches the scale when the unit is stepped, so frames must pass before it is
        // read.
        stage.harness().stepFrames(2);
        bossScales[side] = boss->getScaleX();
        // Two points on either side of the gauge's origin are mapped to the screen. A gauge
        // mirrored along with its boss would put the -75 point to the right of the 75 point.
        const float gaugeLeft = boss->hpGauge->convertToWorldSpace({-75, 0}).x;
        const float gaugeRight = boss->hpGauge->convertToWorldSpace({75, 0}).x;
        EXPECT_LT(gaugeLeft, gaugeRight) << "the gauge is never drawn mirrored";
        // Ends the first walk and returns to the middle, so that the second side starts from the
        // same place.
        boss->stopAllActions();
        boss->setPositionX(375);
    }
    // The product is negative only if the two scales have opposite signs. Without this check the
    // gauge test could pass on a boss that never turned.
    EXPECT_LT(bossScales[0] * bossScales[1], 0) << "the boss itself turned";
}

TEST(Boss, BarrageCountsItsFirstLandingAndLaterOnesOnlyAfterDamagedEnded) {
    UnitStage stage;
    stage.start(bossStage(), 16);
    BossBase* boss = stage.firstBoss();
    UnitBase* heroine = stage.player();
    boss->stopAllActions();
    heroine->setPosition(150, 400);
    boss->setPosition(600, 400);
    heroine->aiState->changeState(AI_APPROACH, boss);
    // Called by hand, this starts the attack from where she stands at 150 instead of after a run.
    // The approach before it gives the state its target.
    static_cast<PlayerAiState*>(heroine->aiState)->moveCallback();
    stage.harness().stepSeconds(1.5);
    // Ten projectiles land within 0.6 s; "damaged" lasts 0.36 s, so at most
    // one more landing finds the boss standing again.
    EXPECT_GE(boss->hp, 18);
    // The first landing always counts, so 19 is the most that can be left.
    EXPECT_LE(boss->hp, 19);
    EXPECT_EQ(heroine->aiState->nowState, AI_STOP);
}

// The rows show the limits: regens are held between 1 and 3 (-7 gives 1, 99 gives 3), points below
// zero become 0, and absurd or non-numeric points become the full 20. A readable list with no
// usable record places no boss, while an unreadable one falls back to the stage's own.
TEST(Boss, BrokenSavedRecordsFallBackInsteadOfFailing) {
    struct Row {
        const char* name;
        std::string saved;
        int placed;  // bosses placed
        float hp;
        int leftRegen;
    } rows[] = {
        {"hp not a number", R"({"boss_list":[{"model_id":113,"now_hp":"x"}]})", 1, 20, 3},
        {"absurd hp and regen", R"({"boss_list":[{"model_id":113,"now_hp":1e300,"left_regen":-7}]})", 1, 20,
         1},
        {"negative hp, huge regen", R"({"boss_list":[{"model_id":113,"now_hp":-5,"left_regen":99}]})", 1, 0,
         3},
        {"unknown boss", R"({"boss_list":[{"model_id":999}]})", 0, 0, 0},
        {"no model id", R"({"boss_list":[{"now_hp":3}, 7, null]})", 0, 0, 0},
        {"not JSON: the stage's boss", "{boss", 1, 20, 3},
        {"list not an array: the stage's boss", R"({"boss_list":"none"})", 1, 20, 3},
    };
    for (const Row& row : rows) {
        UnitStage stage;
        stage.setSaveString("staging_boss_json", row.saved);
        stage.start(bossStage());
        BossBase* boss = stage.firstBoss();
        // Checked before the null test below, so the rows that expect no boss are verified too.
        EXPECT_EQ(stage.live().size(), size_t(row.placed)) << row.name;
        if (!boss) continue;
        EXPECT_FLOAT_EQ(boss->hp, row.hp) << row.name;
        EXPECT_EQ(boss->leftRegen, row.leftRegen) << row.name;
        // Runs the repaired boss for a while, since a bad value might only do harm once the unit
        // is stepped.
        stage.harness().stepSeconds(1);
    }
}

}  // namespace
