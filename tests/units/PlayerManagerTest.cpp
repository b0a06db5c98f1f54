// The player manager: the scores a hunt brings with the boost, the boost's
// end, the fallback form, and the album lists that match whole ids.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>

#include "engine/io/SaveStore.h"
#include "tests/engine/io/FaultInjectingVfs.h"
#include "tests/units/UnitStage.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

using engine::Json;
using testing_support::FaultInjectingVfs;
using units_test::UnitStage;

// Mobs 150 (7 points, gyaru -2) and 151 (3 points, no attributes) replace
// the shipped list.
void writeScoreMobs(const UnitStage& stage) {
    // FileList.json names the model files to load, so with these two entries the shipped mobs are
    // gone. The callers write it before they start the stage.
    stage.writeJson("json/Enemy/FileList.json", Json(Json::array{Json("m150.json"), Json("m151.json")}));
    stage.writeJson("json/Enemy/m150.json", Json(Json::object{{"model_id", Json(150)},
                                                              {"velmira", Json(7)},
                                                              {"attr_pure", Json(1)},
                                                              {"attr_gyaru", Json(-2)},
                                                              {"attr_subcul", Json("lots")}}));
    // Has no attribute members at all, unlike m150, whose attr_subcul is present but is text.
    stage.writeJson("json/Enemy/m151.json",
                    Json(Json::object{{"model_id", Json(151)}, {"velmira", Json(3)}}));
}

// The new total is cut, not the gain. 100 + 3 x 1.5 = 104.5 gives 104, and -10 + 4.5 = -5.5 gives
// -5. Cutting the gain to 4 first would give -6, and so would rounding down.
TEST(PlayerManager, HuntAddsPointsTimesTheBoostCutTowardZero) {
    struct Row {
        int velmira;
        int mob;
        float boost;
        int expected;
    } rows[] = {{100, 150, 2.0f, 114}, {100, 151, 1.5f, 104}, {-10, 151, 1.5f, -5}, {0, 151, 1.0f, 3}};
    for (const Row& row : rows) {
        UnitStage stage;
        writeScoreMobs(stage);
        stage.setSaveInt("velmira", row.velmira);
        stage.start(units_test::baseStage());
        UnitBase* mob = EnemyManager::getInstance()->addNewEnemy(row.mob);
        ASSERT_NE(mob, nullptr);
        PlayerManager::getInstance()->setVelBoost(row.boost, 10);
        // Sent directly, so the score depends on the model and the boost alone, with no fight or
        // frame in between.
        PlayerManager::getInstance()->message("hunt_mob", mob);
        EXPECT_EQ(stage.saveInt("velmira"), row.expected)
            << row.velmira << " + " << row.mob << " x " << row.boost;
    }
}

TEST(PlayerManager, HuntAddsAttributeAmountsAndSkipsMembersThatAreNotNumbers) {
    UnitStage stage;
    writeScoreMobs(stage);
    stage.setSaveInt("attr_subcul", 9);
    stage.start(units_test::baseStage());
    UnitBase* mob = EnemyManager::getInstance()->addNewEnemy(150);
    PlayerManager::getInstance()->message("hunt_mob", mob);
    // The same mob is reported twice and both reports count: pure 1 + 1 = 2, gyaru -2 - 2 = -4.
    PlayerManager::getInstance()->message("hunt_mob", mob);
    EXPECT_EQ(stage.saveInt("attr_pure"), 2);
    EXPECT_EQ(stage.saveInt("attr_gyaru"), -4);  // no floor at 0
    // The text "lots" is skipped, so the 9 saved earlier stays instead of being reset to 0.
    EXPECT_EQ(stage.saveInt("attr_subcul"), 9);
    // A message the manager does not know and a hunt without a mob must both leave the scores
    // alone.
    PlayerManager::getInstance()->message("wave", mob);
    PlayerManager::getInstance()->message("hunt_mob", nullptr);
    EXPECT_EQ(stage.saveInt("attr_pure"), 2);
}

// A hunt wrote its four scores as four commits, so a disk failing between
// them left the Velmira score counted and the attributes not.
TEST(PlayerManager, AHuntWhoseSaveFailsPartWayLeavesAllFourScoresOrNone) {
    // The failing disk has to be installed before a store can be opened on it by name.
    FaultInjectingVfs::install();
    const PlayerScores before{100, 10, 20, 30};
    // Every one of the four scores differs from its value before the hunt, so a save holding only
    // some of the changes equals neither set.
    const PlayerScores after{107, 11, 22, 33};
    // Each pass lets one more write through before the failures begin, so the break moves step by
    // step along the writes of a hunt.
    for (int failing = 0; failing < 8; ++failing) {
        UnitStage stage;
        stage.writeJson("json/Enemy/FileList.json", Json(Json::array{Json("m152.json")}));
        stage.writeJson("json/Enemy/m152.json", Json(Json::object{{"model_id", Json(152)},
                                                                  {"velmira", Json(7)},
                                                                  {"attr_pure", Json(1)},
                                                                  {"attr_gyaru", Json(2)},
                                                                  {"attr_subcul", Json(3)}}));
        // Seeded through the ordinary store, before the failing disk is in use, so the starting
        // scores are sure to be there.
        stage.setSaveInt("velmira", before.velmira);
        stage.setSaveInt("attr_pure", before.pure);
        stage.setSaveInt("attr_gyaru", before.gyaru);
        stage.setSaveInt("attr_subcul", before.subcul);
        stage.start(units_test::baseStage());
        UnitBase* mob = EnemyManager::getInstance()->addNewEnemy(152);
        ASSERT_NE(mob, nullptr);

        // The same save, opened through a disk that fails from its Nth write on.
        const std::string folder = stage.harness().writablePath();
        engine::SaveStoreOptions failing_disk;
        failing_disk.vfsName = FaultInjectingVfs::kName;
        // Order matters here. Faults left from the previous pass are cleared, the open store is
        // closed so that the file can be reopened through the other disk, and only after a
        // successful open are the failures switched on.
        FaultInjectingVfs::reset();
        engine::SaveStore::destroyInstance();
        ASSERT_TRUE(engine::SaveStore::open(folder, failing_disk));
        FaultInjectingVfs::failWrite(failing, true, FaultInjectingVfs::Threads::Caller);
        // Read right before the hunt, so that flushes from the setup are not counted.
        const std::uint64_t flushes = engine::SaveStore::getInstance().requestedFlushCount();
        PlayerManager::getInstance()->message("hunt_mob", mob);
        EXPECT_EQ(engine::SaveStore::getInstance().requestedFlushCount(), flushes + 1)
            << "one flush per hunt";
        EXPECT_EQ(stage.scoresShown(), 1) << "the meter is told once per hunt";

        // The program killed and started again on what reached the file.
        FaultInjectingVfs::reset();
        engine::SaveStore::destroyInstance();
        // Opened without the failing disk's options, so the scores read next come from the file
        // and not from the memory of the closed store.
        ASSERT_TRUE(engine::SaveStore::open(folder));
        const PlayerScores saved = PlayerManager::getInstance()->getPlayerScores();
        EXPECT_TRUE(saved == before || saved == after)
            << "failing write " << failing << " left " << saved.velmira << " " << saved.pure << " "
            << saved.gyaru << " " << saved.subcul;
    }
}

TEST(PlayerManager, BoostEndsOnTheFrameItsTimeRunsOut) {
    UnitStage stage;
    stage.start(units_test::baseStage());
    PlayerManager* players = PlayerManager::getInstance();
    players->setVelBoost(2, 1);
    // 59 frames fall just short of the one-second boost and two more carry it past the end, so the
    // rate must drop back to 1 between the two checks.
    stage.harness().stepFrames(59);
    EXPECT_FLOAT_EQ(players->boostRate, 2);
    stage.harness().stepFrames(2);
    EXPECT_FLOAT_EQ(players->boostRate, 1);
    players->setVelBoost(2, 0);  // no time: the rate stays until the next boost
    stage.harness().stepSeconds(5);
    EXPECT_FLOAT_EQ(players->boostRate, 2);
}

TEST(PlayerManager, UnknownFormFallsBackToFormOneAndOpensIt) {
    UnitStage stage;
    // No model has the id 99, so the manager has to choose another form.
    stage.start(units_test::baseStage(), 99);
    ASSERT_NE(stage.player(), nullptr);
    EXPECT_EQ(stage.player()->modelId, 1);
    EXPECT_TRUE(PlayerManager::isOpened(1));
    // The form that was really used is opened, not the one that was asked for.
    EXPECT_FALSE(PlayerManager::isOpened(99));
}

TEST(OpenLists, AppendOnceAndMatchWholeIds) {
    // Both managers keep the same kind of list under different entries, so one set of checks runs
    // over both through these functions.
    struct Kind {
        const char* entry;
        std::function<void(int)> add;
        std::function<bool(int)> isOpened;
        std::function<std::list<int>()> list;
    } kinds[] = {
        {"player_opens", PlayerManager::addOpenFlag, PlayerManager::isOpened, PlayerManager::getOpenList},
        {"enemy_opens", EnemyManager::addOpenFlag, EnemyManager::isOpened, EnemyManager::getOpenList}};
    for (const Kind& kind : kinds) {
        UnitStage stage;
        // The stage is never started here: the lists work on the save alone.
        kind.add(3);
        EXPECT_EQ(stage.saveString(kind.entry), " 3") << kind.entry;
        // Adding an id again must not write it twice.
        kind.add(3);
        kind.add(12);
        EXPECT_EQ(stage.saveString(kind.entry), " 3 12") << kind.entry;
        // "1" occurs in the text " 3 12" as part of 12, so a plain text search would wrongly find
        // it.
        EXPECT_FALSE(kind.isOpened(1)) << kind.entry;
        EXPECT_TRUE(kind.isOpened(12)) << kind.entry;
        EXPECT_EQ(kind.list(), (std::list<int>{3, 12})) << kind.entry;
    }
}

}  // namespace
