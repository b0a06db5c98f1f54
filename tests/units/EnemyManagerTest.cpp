// The enemy manager: generation over time and for time away, the staged-mob
// list across removals and restarts, and ids that name no model.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "tests/units/UnitStage.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"

namespace {

using engine::Json;
using units_test::UnitStage;

// The pool holds the model ids that generation picks from, maxEnemy is the number of live mobs at
// which it pauses, and genRate is the seconds between two mobs.
Json::object stageWithPool(Json::array pool, int maxEnemy = 6, double genRate = 5) {
    Json::object stage = units_test::baseStage();
    stage["enemy"] = Json(std::move(pool));
    stage["max_enemy"] = Json(maxEnemy);
    stage["gen_rate"] = Json(genRate);
    return stage;
}

TEST(EnemyManager, TimeAwayGeneratesWhatTheRateOwesUpToTheMaximum) {
    struct Row {
        const char* name;
        const char* staged;
        int secondsAway;
        size_t liveAfter;
    } rows[] = {
        {"17 s with three live: three more (2 s lost)", " 101 101 101", 17, 6},
        {"exactly the rate: none", " 101 101 101", 5, 3},
        {"a day with six live: none", " 101 101 101 101 101 101", 86400, 6},
        {"a day with none live: up to six", "", 86400, 6},
    };
    // With a rate of 5 s, 17 s owe three mobs and the remaining 2 s are dropped. Exactly 5 s owe
    // none, as the time away must exceed the rate. A day would owe thousands, but the maximum of
    // six holds.
    for (const Row& row : rows) {
        UnitStage stage;
        stage.setSaveString("staging_mobs", row.staged);
        // Moves the saved stamp into the past, which to the manager looks like a program closed
        // for that long.
        stage.setSaveInt("last_mob_gen", int(engine::Clock::nowSeconds()) - row.secondsAway);
        stage.start(stageWithPool({Json(102)}), 0);
        EXPECT_EQ(stage.live().size(), row.liveAfter) << row.name;
        // The default of -1 tells a stored 0 from a missing entry. The stamp is cleared once it is
        // used, so the same absence is not paid for twice.
        EXPECT_EQ(stage.saveInt("last_mob_gen", -1), 0) << row.name;
    }
}

TEST(EnemyManager, GeneratesOneMobPerRateWhilePlayingAndStampsTheTime) {
    UnitStage stage;
    stage.start(stageWithPool({Json(105)}, 2, 2), 0);
    EXPECT_TRUE(stage.live().empty());
    stage.harness().stepSeconds(2.05);
    ASSERT_EQ(stage.live().size(), 1u);
    EXPECT_EQ(stage.live()[0]->modelId, 105);
    EXPECT_EQ(stage.saveInt("last_mob_gen"), int(engine::Clock::nowSeconds()));
    // Ten seconds at one mob per 2 s would bring five more; only one fits under the maximum of
    // two.
    stage.harness().stepSeconds(10);
    EXPECT_EQ(stage.live().size(), 2u);  // the maximum pauses generation
    stage.startClear();
    stage.harness().stepFrames(1);
    EXPECT_TRUE(stage.live().empty());
    stage.harness().stepSeconds(3);  // nor does the clear countdown generate
    EXPECT_TRUE(stage.live().empty());
}

TEST(EnemyManager, StagedTextKeepsTheOthersWhenOneOfTwinsIsRemoved) {
    UnitStage stage;
    stage.startWithMobs(" 105 107 105", 0);
    EXPECT_EQ(stage.saveString("staging_mobs"), " 105 107 105");
    UnitBase* first105 = stage.live()[0];
    // Either twin has the id 105, so removal must take a single entry out of the text and not
    // every match. The frame after it lets the queued removal happen.
    EnemyManager::getInstance()->addDestroyList(first105);
    stage.harness().stepFrames(1);
    EXPECT_EQ(stage.saveString("staging_mobs"), " 107 105");
}

TEST(EnemyManager, MobsStandingWhenTheProgramClosedAreBackAfterARestart) {
    UnitStage stage;
    stage.startWithMobs(" 101 102 103 104", 0);
    EnemyManager::getInstance()->addDestroyList(stage.live()[1]);
    stage.harness().stepFrames(1);
    stage.restart(0);
    // Sorted because the order of the live units is not what this test is about; the saved text
    // below does have to keep its order.
    std::vector<int> ids = stage.liveIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{101, 103, 104}));
    EXPECT_EQ(stage.saveString("staging_mobs"), " 101 103 104");
}

TEST(EnemyManager, IdsWithoutAModelPlaceNothingAndDropOut) {
    UnitStage stage;
    // Only the leading digits of a word count: "102x" is read as 102, while "abc" gives no usable
    // id. 999, 0 and -3 are numbers but name no model. The list is then saved again with just the
    // two ids that were placed.
    stage.setSaveString("staging_mobs", " 101 abc 999 0 -3 102x");
    // 998 has no model and "105" is a string, not a number, so this pool can never supply a mob.
    stage.start(stageWithPool({Json(998), Json("105")}, 6, 1), 0);
    EXPECT_EQ(stage.liveIds(), (std::vector<int>{101, 102}));
    EXPECT_EQ(stage.saveString("staging_mobs"), " 101 102");
    stage.harness().stepSeconds(3);  // the pool names only an unknown id
    EXPECT_EQ(stage.live().size(), 2u);
    EXPECT_EQ(EnemyManager::getInstance()->addNewEnemy(999), nullptr);
}

// Every roll gives the same value; points are the area's corner.
class FixedRolls : public engine::RandomSource {
public:
    explicit FixedRolls(long value) : value_(value) {}
    // The rare-mob roll comes from here, so the value given to the constructor decides whether the
    // pick is replaced.
    long lrand48() override { return value_; }
    int randomInt(int low, int) override { return low; }
    double randomReal(double low, double) override { return low; }

private:
    long value_;
};

TEST(EnemyManager, RareMobReplacesThePickBelowOneInAHundredAndTwoDuringFever) {
    // The rows stand on both sides of each limit: 99 and 100 without fever, 199 and 200 with it.
    // The limit itself is not rare.
    struct Row {
        long roll;
        bool fever;
        int id;
    } rows[] = {{99, false, EnemyManager::kRareMobId},
                {100, false, 105},
                {199, true, EnemyManager::kRareMobId},
                {200, true, 105}};
    for (const Row& row : rows) {
        UnitStage stage;
        Json::object description = stageWithPool({Json(105)}, 6, 1);
        stage.start(description, 0);
        if (row.fever) stage.startFever();
        // Installed after the stage has started, so the fixed value serves the generation that
        // follows.
        engine::Random::setSourceForTesting(std::make_unique<FixedRolls>(row.roll));
        // Just over one period at a rate of 1 s, so exactly one mob appears and the whole id list
        // can be compared.
        stage.harness().stepSeconds(1.05);
        EXPECT_EQ(stage.liveIds(), (std::vector<int>{row.id})) << row.roll << " fever " << row.fever;
    }
}

}  // namespace
