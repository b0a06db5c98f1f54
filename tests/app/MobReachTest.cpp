// Where a finger can touch one mob on a running stage without another mob, or
// a button over the stage, taking the touch.
#include <gtest/gtest.h>

#include "app/autoplay/MobReach.h"
#include "engine/scene/Sprite.h"
#include "tests/support/game/StageFixture.h"
#include "units/AiStateBase.h"
#include "units/EnemyManager.h"
#include "units/PlayerManager.h"
#include "units/UnitBase.h"

namespace {

constexpr const char* kStage = R"({"movable_top": 1000, "max_enemy": 2, "gen_rate": 100,
  "dest_power": 30000, "attr": "share"})";

class Reach : public StageFixture {
protected:
    // Two mobs standing at the given places; the one lower on the stage is drawn in front.
    void standTwo(engine::Vec2 first, engine::Vec2 second) {
        store().setStringForKey("System_Save_staging_mobs", " 101 105");
        runStage(writeStage("reach.json", kStage));
        ASSERT_EQ(live().size(), 2u);
        back = live().front();
        front = live().back();
        back->setPosition(first);
        front->setPosition(second);
        harness.stepFrames(1);  // the drawing order follows the heights
    }
    static const std::list<UnitBase*>& live() { return EnemyManager::getInstance()->liveList; }
    static engine::Vec2 middleOf(const UnitBase* mob) {
        const engine::Rect box = MobReach::worldBox(mob->modelSprite);
        return {box.getMidX(), box.getMidY()};
    }
    static UnitBase* heroineTarget() {
        UnitBase* heroine = PlayerManager::getInstance()->playerUnit;
        return heroine && heroine->aiState ? dynamic_cast<UnitBase*>(heroine->aiState->aiTarget.get())
                                           : nullptr;
    }

    UnitBase* back = nullptr;
    UnitBase* front = nullptr;
};

TEST_F(Reach, AMobHalfBehindAnotherIsTouchedWhereTheOtherDoesNotCoverIt) {
    standTwo({300, 500}, {360, 480});
    const float width = MobReach::worldBox(back->modelSprite).size.width;
    ASSERT_LT(60, width) << "the two must overlap";
    // The middle of the one behind lies under the one in front.
    EXPECT_EQ(MobReach::catcherAt(live(), middleOf(back)), front);
    const auto point = MobReach::clearPoint(live(), back, 12);
    ASSERT_TRUE(point);
    EXPECT_EQ(MobReach::catcherAt(live(), *point), back);
    harness.tap(*point);
    EXPECT_EQ(heroineTarget(), back);
}

TEST_F(Reach, NoPointForAMobWhollyCoveredByOthersOrByWhatLiesOverTheStage) {
    // Right behind the other but for a strip too thin to touch safely.
    standTwo({300, 500}, {300, 470});
    EXPECT_FALSE(MobReach::clearPoint(live(), back, 12));
    ASSERT_TRUE(MobReach::clearPoint(live(), front, 12));
    const std::vector<engine::Rect> button{MobReach::worldBox(front->modelSprite)};
    EXPECT_FALSE(MobReach::clearPoint(live(), front, 12, button)) << "a button over the whole mob";
    EXPECT_EQ(MobReach::catcherAt(live(), {5, 1300}), nullptr);
}

}  // namespace
