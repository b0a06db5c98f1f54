// The attacks of the forms, each as a trace of what the mob and the heroine
// go through and when (seconds from the launch, to the frame): which message
// freezes or charms the mob, when "attacked" lands and when she stands again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "tests/support/TempDir.h"
#include "tests/units/UnitStage.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/PlayerAiState.h"

namespace {

using units_test::UnitStage;

const char* stateName(eUnitAiState state) {
    static const char* names[] = {"STOP", "WALK",    "APPROACH", "ATTACK", "FREEZE",
                                  "FEEL", "DAMAGED", "DIE",      "LEAVE"};
    return names[state];
}

// Launches the heroine's attack on the mob and renders every change of
// either until both have settled (the mob hit, the heroine standing) or
// `seconds` have passed.
std::string traceAttack(UnitStage& stage, UnitBase* heroine, UnitBase* mob, double seconds = 3) {
    // A hunted mob leaves the stage; the trace keeps it readable until the end.
    const engine::RefPtr<UnitBase> keepMob(mob);
    std::string trace;
    eUnitAiState mobWas = mob->aiState->nowState;
    eUnitAiState heroineWas = AI_ATTACK;
    auto note = [&](double at) {
        char line[64];
        if (mob->aiState->nowState != mobWas) {
            mobWas = mob->aiState->nowState;
            std::snprintf(line, sizeof line, "mob:%s@%.2f ", stateName(mobWas), at);
            trace += line;
        }
        if (heroine->aiState->nowState != heroineWas) {
            heroineWas = heroine->aiState->nowState;
            std::snprintf(line, sizeof line, "she:%s@%.2f ", stateName(heroineWas), at);
            trace += line;
        }
    };
    heroine->aiState->changeState(AI_APPROACH, mob);
    static_cast<PlayerAiState*>(heroine->aiState)->moveCallback();
    heroineWas = heroine->aiState->nowState;
    note(0);
    const int frames = int(std::lround(seconds / testing_support::kFrameDt));
    for (int frame = 1; frame <= frames; ++frame) {
        stage.harness().stepFrames(1);
        note(frame * double(testing_support::kFrameDt));
        if ((mobWas == AI_DAMAGED || mobWas == AI_DIE) && heroineWas == AI_STOP) break;
    }
    return trace;
}

// The heroine of `form` at (150, 400) facing a mob at (600, 400).
struct Duel {
    explicit Duel(int form, const std::string& resourceRoot = testing_support::Harness::defaultResourceRoot())
        : stage(resourceRoot) {
        stage.startWithMobs(" 101", form);
        heroine = stage.player();
        mob = stage.firstMob();
        heroine->stopAllActions();
        mob->stopAllActions();
        heroine->setPosition(150, 400);
        mob->setPosition(600, 400);
    }
    UnitStage stage;
    UnitBase* heroine = nullptr;
    EnemyBase* mob = nullptr;
};

TEST(AttackTemplete, EachFormFreezesHitsAndReleasesOnItsOwnTimeline) {
    struct Row {
        int form;
        const char* trace;
    } rows[] = {
        // Flight times follow from the distances: 511 points at 1300/s, etc.
        {1, "mob:FREEZE@0.00 mob:DAMAGED@0.40 she:STOP@0.40 "},  // single shot
        {2, "mob:FEEL@0.00 mob:DAMAGED@0.50 she:STOP@0.50 "},    // drop
        {3, "mob:DAMAGED@1.00 she:STOP@1.00 "},                  // plain
        {4, "mob:FEEL@0.42 mob:DAMAGED@1.72 she:STOP@1.72 "},    // spinning charm
        // The volley's aim used to be drawn y before x under one compiler and x
        // before y under another, so this row differed between the builds.
        {7, "mob:FREEZE@0.00 mob:DAMAGED@0.25 she:STOP@0.25 "},                // triple volley
        {11, "mob:FREEZE@0.00 mob:DAMAGED@2.00 she:STOP@2.00 "},               // swarm
        {13, "mob:FREEZE@0.00 mob:DAMAGED@0.70 she:STOP@0.70 "},               // sparkle
        {16, "mob:FREEZE@0.00 mob:DAMAGED@0.22 mob:DIE@0.58 she:STOP@1.00 "},  // barrage
    };
    for (const Row& row : rows) {
        Duel duel(row.form);
        ASSERT_NE(duel.heroine, nullptr) << row.form;
        EXPECT_EQ(traceAttack(duel.stage, duel.heroine, duel.mob), row.trace) << "form " << row.form;
    }
}

// A copy of the resources with some files left out: everything is linked
// from the real tree except the named files.
class ResourcesWithout {
public:
    explicit ResourcesWithout(const std::set<std::string>& missing) {
        namespace fs = std::filesystem;
        const fs::path real = testing_support::Harness::defaultResourceRoot();
        for (const auto& entry : fs::recursive_directory_iterator(real)) {
            if (entry.is_directory()) continue;
            const std::string relative = fs::relative(entry.path(), real).generic_string();
            if (missing.count(relative)) continue;
            const fs::path link = fs::path(dir_.path()) / relative;
            fs::create_directories(link.parent_path());
            fs::create_symlink(entry.path(), link);
        }
    }
    [[nodiscard]] const std::string& root() const { return dir_.path(); }

private:
    testing_support::TempDir dir_;
};

TEST(AttackTemplete, MissingProjectileImageNoLongerLeavesTheHeroineAttacking) {
    // The shot of a form whose projectile image was missing never landed, so
    // she stayed in AI_ATTACK (refusing every tap) and the mob stayed frozen.
    const ResourcesWithout resources({"res/Stage/Effect/01_att.png", "res/Stage/Effect/02_att.png",
                                      "res/Stage/Effect/04_att.png", "res/Stage/Effect/07_att_1.png",
                                      "res/Stage/Effect/07_att_2.png", "res/Stage/Effect/07_att_3.png"});
    struct Row {
        int form;
        const char* trace;
    } rows[] = {{1, "mob:FREEZE@0.00 mob:DAMAGED@0.02 she:STOP@0.02 "},
                {2, "mob:FEEL@0.00 mob:DAMAGED@0.02 she:STOP@0.02 "},
                {4, "mob:DAMAGED@0.02 she:STOP@0.02 "},
                {7, "mob:FREEZE@0.00 mob:DAMAGED@0.02 she:STOP@0.02 "}};
    for (const Row& row : rows) {
        Duel duel(row.form, resources.root());
        EXPECT_EQ(traceAttack(duel.stage, duel.heroine, duel.mob), row.trace) << "form " << row.form;
    }
}

TEST(AttackTemplete, LaunchPointsFollowTheFormAndItsFacing) {
    // The heroine faces right (mirrored) towards a mob at x 600, or left
    // towards one at x 0; the projectiles start at her feet plus the offset.
    struct Row {
        int form;
        bool towardsLeft;
        engine::Vec2 launch;
    } rows[] = {{1, false, {90, 525}},   {1, true, {210, 525}},   {7, false, {230, 480}},
                {7, true, {70, 480}},    {9, false, {240, 530}},  {9, true, {60, 530}},
                {11, false, {170, 530}}, {11, true, {130, 530}},  {13, false, {70, 590}},
                {13, true, {230, 590}},  {16, false, {270, 480}}, {16, true, {30, 480}}};
    for (const Row& row : rows) {
        Duel duel(row.form);
        if (row.towardsLeft) duel.mob->setPosition(0, 400);
        engine::Node* layer = duel.heroine->getParent();
        duel.heroine->aiState->changeState(AI_APPROACH, duel.mob);
        static_cast<PlayerAiState*>(duel.heroine->aiState)->moveCallback();
        int projectiles = 0;
        for (engine::Node* child : layer->getChildren()) {
            // Projectiles are the bare sprites; effects come in holders.
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (!sprite) continue;
            ++projectiles;
            EXPECT_NEAR(sprite->getPositionX(), row.launch.x, 0.01)
                << "form " << row.form << " left " << row.towardsLeft;
            EXPECT_NEAR(sprite->getPositionY(), row.launch.y, 0.01)
                << "form " << row.form << " left " << row.towardsLeft;
        }
        EXPECT_GT(projectiles, 0) << "form " << row.form;
    }
}

TEST(AttackTemplete, BarrageHuntsTheMobOnceThoughTenProjectilesLand) {
    Duel duel(16);
    traceAttack(duel.stage, duel.heroine, duel.mob);
    duel.stage.harness().stepSeconds(3);
    EXPECT_TRUE(duel.stage.live().empty());
    EXPECT_EQ(duel.stage.saveInt("velmira"), 60);  // mob 101's points, once
}

TEST(AttackTemplete, SingleShotIsMirroredOnlyWhenFlyingRight) {
    for (bool right : {true, false}) {
        Duel duel(1);
        if (!right) duel.mob->setPosition(0, 400);
        duel.heroine->aiState->changeState(AI_APPROACH, duel.mob);
        static_cast<PlayerAiState*>(duel.heroine->aiState)->moveCallback();
        engine::Sprite* shot = nullptr;
        for (engine::Node* child : duel.heroine->getParent()->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) shot = sprite;
        }
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->getScaleX(), right ? -1.0f : 1.0f) << right;
    }
}

}  // namespace
