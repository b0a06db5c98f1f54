// The unit model: the class a model id selects, how animations play (once or
// looping, random stills, frame delays, duplicate names), facing and drawing
// order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "engine/io/Json.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/units/UnitStage.h"
#include "units/BossBase.h"
#include "units/EnemyBase.h"
#include "units/PlayerBase.h"

namespace {

using engine::Json;
using units_test::UnitStage;

// A mob model on a real sheet, with walk frames 0 and 1 and the given extras.
Json model(int id, Json::array animations) {
    // The sheet is the same for every id, so a test can vary the id or the animations without
    // needing other pictures.
    return Json(Json::object{{"model_id", Json(id)},
                             {"plist", Json("res/Unit/Enemy/e101.plist")},
                             {"animations", Json(std::move(animations))}});
}

// The name and frames are written after the extras are taken over, so they win if extra holds the
// same keys.
Json animation(const std::string& name, Json::array frames, Json::object extra = {}) {
    extra["name"] = Json(name);
    extra["frames"] = Json(std::move(frames));
    return Json(extra);
}

Json::array walkFrames() {
    return {Json("e101_walk_0.png"), Json("e101_walk_1.png")};
}

// The cache gives the same object for the same name, so tests can compare pointers to see which
// picture is shown.
engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

// Units go into the running stage layer so the tree cleans them up.
UnitBase* placed(UnitStage& stage, const Json& m) {
    // create gives null for a model without a numeric id. Such a unit is not added, and the null
    // is passed on for the caller to check.
    UnitBase* unit = UnitBase::create(m);
    if (unit) stage.harness().runningScene()->addChild(unit);
    return unit;
}

TEST(UnitBase, ModelIdSelectsTheClass) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    // The ids sit at the edges of the ranges: 100 and 101 part players from mobs, 112 and 113 as
    // well as 116 and 117 enclose the bosses, and a negative id still counts as a player.
    struct Row {
        int id;
        const char* kind;
    } rows[] = {{100, "player"}, {101, "mob"}, {112, "mob"},  {113, "boss"},
                {116, "boss"},   {117, "mob"}, {-4, "player"}};
    for (const Row& row : rows) {
        UnitBase* unit = placed(stage, model(row.id, {}));
        ASSERT_NE(unit, nullptr) << row.id;
        // The first cast that succeeds names the class. BossBase is tried before EnemyBase, so a
        // unit that is both is reported as a boss.
        const char* kind = dynamic_cast<BossBase*>(unit)     ? "boss"
                           : dynamic_cast<EnemyBase*>(unit)  ? "mob"
                           : dynamic_cast<PlayerBase*>(unit) ? "player"
                                                             : "?";
        EXPECT_STREQ(kind, row.kind) << row.id;
        EXPECT_EQ(unit->modelId, row.id);
    }
    // An id written as text is not converted, and a null model has no id at all; neither makes a
    // unit.
    EXPECT_EQ(UnitBase::create(Json(Json::object{{"model_id", Json("101")}})), nullptr);
    EXPECT_EQ(UnitBase::create(Json()), nullptr);
}

TEST(UnitBase, AnyBooleanDisableRepeatPlaysOnceAndItsAbsenceLoops) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    struct Row {
        const char* name;
        Json::object extra;
        bool stillRunning;
    } rows[] = {{"once_true", {{"disable_repeat", Json(true)}}, false},
                {"once_false", {{"disable_repeat", Json(false)}}, false},
                {"loops", {}, true}};
    for (const Row& row : rows) {
        Json::object extra = row.extra;
        // Two frames of 0.1 s make one round of 0.2 s, so after 0.5 s an animation that plays once
        // is long over.
        extra["frame_rate"] = Json(0.1);
        UnitBase* unit = placed(stage, model(101, {animation(row.name, walkFrames(), extra)}));
        unit->changeAnimation(row.name);
        stage.harness().stepSeconds(0.5);
        // An action that has finished is removed from its sprite, so finding one under the tag
        // means the animation is still running.
        EXPECT_EQ(unit->modelSprite->getActionByTag(UnitBase::kAnimationTag) != nullptr, row.stillRunning)
            << row.name;
    }
}

TEST(UnitBase, StopShowsARandomStillWalkAlwaysStartsAtItsFirstFrame) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    Json::array stills = {Json("e101_stop_0.png"), Json("e101_stop_1.png"), Json("e101_stop_2.png")};
    UnitBase* unit = placed(stage, model(101, {animation("stop", stills), animation("walk", walkFrames())}));
    std::set<engine::SpriteFrame*> shown;
    // With three stills and even picks, twenty tries showing the same one throughout is about a
    // one in a billion chance, so asking for two different pictures is a steady check of a random
    // choice.
    for (int i = 0; i < 20; ++i) {
        unit->changeAnimation("stop");
        stage.harness().stepFrames(1);
        shown.insert(unit->modelSprite->getSpriteFrame());
    }
    EXPECT_GE(shown.size(), 2u);
    for (int i = 0; i < 5; ++i) {
        stage.harness().stepSeconds(0.35);  // somewhere inside the walk
        // The name is already playing, and asking for it again still goes back to the first frame.
        unit->changeAnimation("walk");      // restarts it
        stage.harness().stepFrames(1);
        EXPECT_EQ(unit->modelSprite->getSpriteFrame(), frame("e101_walk_0.png"));
    }
}

TEST(UnitBase, FrameRateThatIsNotANumberShowsEachFrameForAThirdOfASecond) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    UnitBase* unit =
        placed(stage, model(101, {animation("walk", walkFrames(), {{"frame_rate", Json("fast")}})}));
    unit->changeAnimation("walk");
    // A third of a second is about 0.333 s: at 0.25 s the first frame is still up, and at 0.35 s
    // the second has taken over.
    stage.harness().stepSeconds(0.25);
    EXPECT_EQ(unit->modelSprite->getSpriteFrame(), frame("e101_walk_0.png"));
    stage.harness().stepSeconds(0.1);
    EXPECT_EQ(unit->modelSprite->getSpriteFrame(), frame("e101_walk_1.png"));
}

TEST(UnitBase, FirstAnimationOfANameWinsAndUnknownNamesChangeNothing) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    // Both entries are called "walk" but hold different pictures, so the picture on screen tells
    // which entry was used.
    UnitBase* unit = placed(stage, model(101, {animation("walk", {Json("e101_walk_1.png")}),
                                               animation("walk", {Json("e101_walk_0.png")})}));
    unit->changeAnimation("walk");
    stage.harness().stepFrames(1);
    EXPECT_EQ(unit->modelSprite->getSpriteFrame(), frame("e101_walk_1.png"));
    unit->changeAnimation("dance");
    stage.harness().stepFrames(1);
    EXPECT_EQ(unit->modelSprite->getSpriteFrame(), frame("e101_walk_1.png"));
    // The old animation must also keep running, not merely leave its last picture behind.
    EXPECT_NE(unit->modelSprite->getActionByTag(UnitBase::kAnimationTag), nullptr);
}

TEST(UnitBase, FindFrameSpriteInModel) {
    // This model is only searched and never placed, so its picture names need not exist on any
    // sheet.
    const Json m = model(101, {animation("walk", {Json("a.png"), Json(3), Json("c.png")})});
    // An empty string is the answer for each miss: an entry that is not text (index 1), an index
    // past the end or below zero, and an animation the model lacks.
    struct Row {
        const char* name;
        int index;
        const char* frame;
    } rows[] = {{"walk", 0, "a.png"}, {"walk", 1, ""},  {"walk", 2, "c.png"},
                {"walk", 3, ""},      {"walk", -1, ""}, {"stop", 0, ""}};
    for (const Row& row : rows)
        EXPECT_EQ(UnitBase::findFrameSpriteInModel(m, row.name, row.index), row.frame)
            << row.name << row.index;
}

TEST(UnitBase, FreshUnitIsMirroredAndTurnsToFaceWhereItGoes) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);
    UnitBase* unit = placed(stage, model(101, {}));
    unit->setPosition(500, 400);
    // A step of zero seconds applies the facing to the scale without moving time on.
    unit->update(0);
    EXPECT_FALSE(unit->facingLeft);
    // A scale of 1 is the left-facing picture, so facing right means mirroring it with -1.
    EXPECT_FLOAT_EQ(unit->getScaleX(), -1);
    // 100 lies left of the unit's 500. The turn shows in the scale after the next update.
    unit->faceTowards({100, 400});
    unit->update(0);
    EXPECT_TRUE(unit->facingLeft);
    EXPECT_FLOAT_EQ(unit->getScaleX(), 1);
}

TEST(UnitBase, LowerUnitsAreDrawnInFront) {
    UnitStage stage;
    stage.start(units_test::baseStage(), 0);  // area from y 150, 850 high: top at 1000
    UnitBase* low = placed(stage, model(101, {}));
    UnitBase* high = placed(stage, model(101, {}));
    // The order is the area's top minus the height: 1000 - 100 = 900 and 1000 - 300 = 700. The
    // larger order is drawn later, so the lower unit covers the higher one.
    low->setPosition(300, 100);
    high->setPosition(300, 300);
    low->update(0);
    high->update(0);
    EXPECT_EQ(low->getLocalZOrder(), 900);
    EXPECT_EQ(high->getLocalZOrder(), 700);
}

}  // namespace
