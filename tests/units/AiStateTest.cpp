// The AI states: both transition tables as tables, the shared decision timer
// of the mobs, refused requests changing nothing, leaving the stage, and the
// heroine's requests during a stage clear and while she is already running.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "tests/units/UnitStage.h"
#include "units/AiStateBase.h"
#include "units/AiTransitionTables.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"

namespace {

using units_test::UnitStage;

TEST(AiTransitionTables, AllowExactlyTheListedChanges) {
    struct Row {
        eUnitAiState from;
        std::set<int> mob;
        std::set<int> player;
    } rows[] = {
        {AI_STOP, {0, 1, 4, 5, 6, 8}, {0, 1, 2}},
        {AI_WALK, {0, 1, 4, 5, 6, 8}, {0, 1, 2}},
        {AI_APPROACH, {}, {0, 1, 2, 3}},
        {AI_ATTACK, {}, {0}},
        {AI_FREEZE, {6}, {}},
        {AI_FEEL, {6}, {}},
        {AI_DAMAGED, {7}, {}},
        {AI_DIE, {}, {}},
        {AI_LEAVE, {4, 5, 6, 7}, {}},
    };
    for (const Row& row : rows) {
        for (int to = 0; to < kUnitAiStateCount; ++to) {
            const auto target = eUnitAiState(to);
            EXPECT_EQ(canTransState(canTransStateEnemyBase, row.from, target), row.mob.count(to) == 1)
                << "mob " << row.from << " -> " << to;
            EXPECT_EQ(canTransState(canTransStatePlayer, row.from, target), row.player.count(to) == 1)
                << "player " << row.from << " -> " << to;
        }
    }
}

// Every roll says "walk", and every point is one of two near a corner, so
// each walk is over well within a period and every mob stands when a
// decision comes.
class AlwaysWalk : public engine::RandomSource {
public:
    long lrand48() override { return 0; }
    // x and y of a point are drawn in turn; every other point is offset.
    int randomInt(int low, int) override { return low + ((draws_++ / 2) % 2 ? 30 : 0); }
    double randomReal(double low, double) override { return low; }

private:
    unsigned draws_ = 0;
};

TEST(EnemyAiState, FiveMobsMakeAtMostOneDecisionPerPeriod) {
    UnitStage stage;
    stage.setSaveString("staging_mobs", " 101 102 103 104 105");
    engine::Random::setSourceForTesting(std::make_unique<AlwaysWalk>());
    stage.start(units_test::baseStage(), 0);
    std::vector<UnitBase*> mobs = stage.live();
    ASSERT_EQ(mobs.size(), 5u);
    std::vector<eUnitAiState> before(mobs.size(), AI_STOP);
    std::vector<double> walksAt;
    double now = 0;
    for (int frame = 0; frame < 60 * 7; ++frame) {
        stage.harness().stepFrames(1);
        now += testing_support::kFrameDt;
        for (size_t i = 0; i < mobs.size(); ++i) {
            const eUnitAiState state = mobs[i]->aiState->nowState;
            if (before[i] == AI_STOP && state == AI_WALK) walksAt.push_back(now);
            before[i] = state;
        }
    }
    EXPECT_EQ(walksAt.size(), 5u);  // at 1.2, 2.4, 3.6, 4.8 and 6.0 s
    for (size_t i = 1; i < walksAt.size(); ++i) EXPECT_GE(walksAt[i] - walksAt[i - 1], 1.19) << i;
}

TEST(EnemyAiState, RefusedRequestChangesNothing) {
    UnitStage stage;
    stage.startWithMobs(" 101");
    EnemyBase* mob = stage.firstMob();
    UnitBase* attacker = stage.player();
    ASSERT_TRUE(mob->aiState->changeState(AI_FREEZE, attacker));
    engine::Node* point = engine::Node::create();
    point->setPosition(100, 300);
    for (eUnitAiState refused : {AI_WALK, AI_STOP, AI_LEAVE, AI_FEEL}) {
        EXPECT_FALSE(mob->aiState->changeState(refused, point)) << refused;
        EXPECT_EQ(mob->aiState->nowState, AI_FREEZE);
        EXPECT_EQ(mob->aiState->aiTarget.get(), attacker);
        EXPECT_EQ(mob->getActionByTag(UnitBase::kMoveTag), nullptr);
    }
    EXPECT_TRUE(mob->aiState->changeState(AI_DAMAGED, attacker));
}

TEST(EnemyAiState, MobAtHalfWidthLeavesToTheLeftAndStillOpensItsAlbumEntry) {
    UnitStage stage;
    stage.startWithMobs(" 101", 0);
    EnemyBase* mob = stage.firstMob();
    mob->stopAllActions();
    mob->setPosition(375, 400);  // half of the 750-wide screen
    mob->lifeTime = 0;
    stage.harness().stepFrames(1);
    ASSERT_EQ(mob->aiState->nowState, AI_LEAVE);
    EXPECT_TRUE(mob->facingLeft);
    // A leaving mob can still be hunted, but no longer sent walking.
    EXPECT_FALSE(mob->aiState->changeState(AI_STOP, nullptr));
    stage.harness().stepSeconds(10);  // 875 points at 0.01 s each
    EXPECT_TRUE(stage.live().empty());
    EXPECT_TRUE(EnemyManager::isOpened(101));
    EXPECT_EQ(stage.saveInt("velmira"), 0);
    EXPECT_EQ(stage.saveString("staging_mobs"), "");
}

TEST(PlayerAiState, EveryRequestIsRefusedDuringTheClearCountdown) {
    UnitStage stage;
    stage.startWithMobs(" 101");
    UnitBase* heroine = stage.player();
    EnemyBase* mob = stage.firstMob();
    stage.startClear();
    EXPECT_FALSE(heroine->aiState->changeState(AI_STOP, nullptr));
    PlayerManager::getInstance()->message("touch_up", mob);
    EXPECT_NE(heroine->aiState->nowState, AI_APPROACH);
}

TEST(PlayerAiState, SecondTapWhileRunningSwitchesTheTargetAndTapsWhileAttackingAreRefused) {
    UnitStage stage;
    stage.startWithMobs(" 101 102");
    UnitBase* heroine = stage.player();
    std::vector<UnitBase*> mobs = stage.live();
    ASSERT_EQ(mobs.size(), 2u);
    PlayerManager::getInstance()->message("touch_up", mobs[0]);
    PlayerManager::getInstance()->message("touch_up", mobs[1]);
    EXPECT_EQ(heroine->aiState->nowState, AI_APPROACH);
    EXPECT_EQ(heroine->aiState->aiTarget.get(), mobs[1]);
    for (int frame = 0; frame < 120 && heroine->aiState->nowState != AI_ATTACK; ++frame)
        stage.harness().stepFrames(1);
    ASSERT_EQ(heroine->aiState->nowState, AI_ATTACK);
    PlayerManager::getInstance()->message("touch_up", mobs[0]);
    EXPECT_EQ(heroine->aiState->aiTarget.get(), mobs[1]);
}

}  // namespace
