// A boss on the stage in play survives the program being killed and started
// again: what a kill leaves is the save's files as they stand, read by the
// program from outside and then opened by a fresh game.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/Json.h"
#include "engine/io/SaveStore.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/StageFixture.h"
#include "units/BossBase.h"
#include "units/EnemyManager.h"

namespace {

constexpr const char* kBossStage = R"({"boss": 113, "dest_power": 99999})";

// One run of the game: the stage fixture, made and torn down on demand.
class Game : public StageFixture {
public:
    void TestBody() override {}

    // The stage with its boss, over the save files in `savedFiles` (none: a fresh save).
    BossBase* start(const std::string& savedFiles) {
        if (!savedFiles.empty()) {
            engine::SaveStore::destroyInstance();
            copySaveFiles(savedFiles, harness.writablePath());
            engine::SaveStore::open(harness.writablePath());
        }
        runStage(writeStage("boss.json", kBossStage));
        return boss();
    }
    BossBase* boss() const {
        for (UnitBase* unit : EnemyManager::getInstance()->liveList) {
            if (auto* boss = dynamic_cast<BossBase*>(unit)) return boss;
        }
        return nullptr;
    }
    // Taps the boss wherever it walks until its points are down to `hp`
    // (false when that takes more than 20 s).
    bool hitUntil(float hp) {
        for (int tries = 0; tries < 40 && boss() && boss()->hp > hp; ++tries) {
            if (boss()->modelSprite) tapNode(boss()->modelSprite);
            harness.stepSeconds(0.5);
        }
        return boss() && boss()->hp <= hp;
    }
    void stepSeconds(double seconds) { harness.stepSeconds(seconds); }
    // The files a kill leaves now, copied aside.
    void killInto(const std::string& folder) const { copySaveFiles(harness.writablePath(), folder); }

    static void copySaveFiles(const std::string& from, const std::string& to) {
        for (const char* suffix : {"", "-wal"}) {
            const std::string name = std::string(engine::SaveStore::kFileName) + suffix;
            std::filesystem::remove(to + name);
            if (std::filesystem::exists(from + name)) std::filesystem::copy_file(from + name, to + name);
        }
        std::filesystem::remove(to + engine::SaveStore::kFileName + std::string("-shm"));
    }
};

// The boss record as another program reads it from the files: `velmira --print-save`.
engine::Json printedBossRecord(const std::string& dataDir) {
    const std::string command =
        std::string(VELMIRA_PROGRAM) + " --print-save --data-dir " + dataDir + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string text;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        const engine::Json entry = engine::Json::parse(line);
        if (entry["key"].string_value() == "System_Save_staging_boss_json")
            text = entry["value"].string_value();
    }
    pclose(pipe);
    return engine::Json::parse(text)["boss_list"][0];
}

// The record was written only when the enemy manager was destroyed, which
// the program never does: a boss hit down to a sliver was whole again after
// any close or kill.
TEST(BossRestart, ABossHitTwiceThenKilledComesBackWithThePointsAndRevivalsItHad) {
    testing_support::TempDir killed;
    float hpAtKill = 0;
    {
        Game game;
        BossBase* boss = game.start("");
        ASSERT_NE(boss, nullptr);
        ASSERT_FLOAT_EQ(boss->hp, 20);
        ASSERT_TRUE(game.hitUntil(19));
        ASSERT_TRUE(game.hitUntil(boss->hp - 1)) << "a second hit";
        hpAtKill = boss->hp;
        game.killInto(killed.path());
    }
    const engine::Json outside = printedBossRecord(killed.path());
    EXPECT_EQ(outside["model_id"].int_value(), 113);
    EXPECT_FLOAT_EQ(float(outside["now_hp"].number_value()), hpAtKill);
    EXPECT_EQ(outside["left_regen"].int_value(), 3);

    // Started again on those files: the same boss, hit down to its last
    // point, dies once and revives; killed again while it stands revived.
    testing_support::TempDir killedAgain;
    {
        Game game;
        BossBase* boss = game.start(killed.path());
        ASSERT_NE(boss, nullptr);
        EXPECT_FLOAT_EQ(boss->hp, hpAtKill);
        EXPECT_EQ(boss->leftRegen, 3);
        EXPECT_EQ(EnemyManager::getInstance()->liveList.size(), 1u) << "not the stage's fresh boss as well";
        boss->hp = 1;
        ASSERT_TRUE(game.hitUntil(0));
        game.stepSeconds(1.5);
        ASSERT_EQ(boss->leftRegen, 2);
        game.killInto(killedAgain.path());
    }
    {
        Game game;
        BossBase* boss = game.start(killedAgain.path());
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->leftRegen, 2);
        EXPECT_FLOAT_EQ(boss->hp, 20);
    }
}

}  // namespace
