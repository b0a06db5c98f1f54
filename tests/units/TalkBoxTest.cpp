// The talk bubble: where it sits for each facing and half of the screen,
// which tail shows, and the rhythm of idle lines and dying lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/Scale9Sprite.h"
#include "tests/units/UnitStage.h"
#include "units/AiStateBase.h"
#include "units/EnemyBase.h"
#include "units/EnemyManager.h"
#include "units/TalkBox.h"

namespace {

using engine::Json;
using units_test::UnitStage;

TEST(TalkBox, SitsOnTheSideTowardsTheMiddleWithItsTailTowardsTheSpeaker) {
    UnitStage stage;
    stage.startWithMobs(" 101", 0);
    EnemyBase* mob = stage.firstMob();
    mob->showTalkBox("hello");
    ASSERT_NE(mob->talkBox, nullptr);
    const float e = mob->talkBox->getContentSize().width * 0.5f + 50;
    struct Row {
        bool facingLeft;
        float x;  // 375 is half of the 750-wide screen, and counts as the right half
        float boxX;
        bool rightTail;
        float boxScaleX;
    } rows[] = {{true, 100, e, false, 1},
                {true, 375, -e - 20, true, 1},
                {false, 600, e, true, -1},
                {false, 100, -e - 20, false, -1}};
    for (const Row& row : rows) {
        mob->setPosition(row.x, 400);
        mob->facingLeft = row.facingLeft;
        mob->setScaleX(row.facingLeft ? mob->unitScale : -mob->unitScale);  // as the unit's step mirrors it
        TalkBox::place(mob->talkBox, *mob);
        EXPECT_FLOAT_EQ(mob->talkBox->getPositionX(), row.boxX) << row.facingLeft << " " << row.x;
        EXPECT_FLOAT_EQ(mob->talkBox->getPositionY(), 150);
        EXPECT_EQ(mob->talkBox->getChildByTag(TalkBox::kRightTailTag)->isVisible(), row.rightTail) << row.x;
        EXPECT_EQ(mob->talkBox->getChildByTag(TalkBox::kLeftTailTag)->isVisible(), !row.rightTail) << row.x;
        EXPECT_FLOAT_EQ(mob->talkBox->getScaleX(), row.boxScaleX);
    }
}

// A big boss near an edge carried its bubble past the screen's edge, its
// words cut off; the bubble now moves back inside on the same side.
TEST(TalkBox, ABubbleThatWouldLeaveTheScreenIsMovedBackInside) {
    UnitStage stage;
    stage.startWithMobs(" 101", 0);
    EnemyBase* mob = stage.firstMob();
    mob->showTalkBox("a much longer line of talk");
    ASSERT_NE(mob->talkBox, nullptr);
    struct Row {
        bool facingLeft;
        float x;
        float scale;
    } rows[] = {{true, 360, 1.6f}, {false, 360, 1.6f}, {true, 390, 1.6f}, {false, 390, 1.6f}, {true, 100, 1}};
    for (const Row& row : rows) {
        mob->unitScale = row.scale;
        mob->setPosition(row.x, 400);
        mob->facingLeft = row.facingLeft;
        mob->setScaleX(row.facingLeft ? row.scale : -row.scale);
        mob->setScaleY(row.scale);
        TalkBox::place(mob->talkBox, *mob);
        const engine::Size size = mob->talkBox->getContentSize();
        const float a = mob->talkBox->convertToWorldSpace({0, 0}).x;
        const float b = mob->talkBox->convertToWorldSpace({size.width, 0}).x;
        EXPECT_GE(std::min(a, b), -0.01f) << row.facingLeft << " " << row.x;
        EXPECT_LE(std::max(a, b), 750.01f) << row.facingLeft << " " << row.x;
        // Still on the side towards the middle of the screen.
        const float middle = (a + b) / 2;
        EXPECT_EQ(middle > row.x, row.x < 375) << row.facingLeft << " " << row.x;
    }
}

TEST(TalkBox, LineStaysFiveSecondsThenThreeOfQuiet) {
    UnitStage stage;
    stage.startWithMobs(" 101", 0);
    EnemyBase* mob = stage.firstMob();
    mob->showTalkBox("hello");
    stage.harness().stepSeconds(4.9);
    EXPECT_NE(mob->talkBox, nullptr);
    stage.harness().stepSeconds(0.2);
    EXPECT_EQ(mob->talkBox, nullptr);
    // 4.9 s and 0.2 s make 5.1 s, so the quiet time of 3 s has already run for 0.1 s and about 2.9
    // s remain.
    EXPECT_NEAR(mob->talkTimer, 3 - 0.1, 0.05);
}

TEST(TalkBox, HitReplacesTheBubbleWithTheOnlyDyingLine) {
    UnitStage stage;
    // The list and the model are written before the stage starts, because the managers are set up
    // during the start.
    stage.writeJson("json/Enemy/FileList.json", Json(Json::array{Json("one.json")}));
    stage.writeJson("json/Enemy/one.json",
                    Json(Json::object{{"model_id", Json(130)},
                                      {"plist", Json("res/Unit/Enemy/e101.plist")},
                                      {"die_ments", Json(Json::array{Json("farewell")})}}));
    stage.startWithMobs(" 130");
    EnemyBase* mob = stage.firstMob();
    mob->showTalkBox("idle words");
    engine::Scale9Sprite* idle = mob->talkBox;
    // The hit is sent straight to the manager, without a tap or a shot. It names the player as its
    // source, so this stage keeps the default player form where the other tests pass 0.
    EnemyManager::getInstance()->message("attacked", stage.player(), mob);
    ASSERT_NE(mob->talkBox, nullptr);
    EXPECT_NE(mob->talkBox, idle);
    EXPECT_EQ(mob->getChildrenCount(), 2u);  // the model sprite and one bubble
    EXPECT_EQ(TalkBox::chooseLine(130, "die_ments"), "farewell");
    EXPECT_EQ(TalkBox::chooseLine(130, "idle_ments"), "");
}

}  // namespace

// The shipped bubble could not shrink to one line of its text: the corners
// (a third of the picture each way) were taller than the bubble, so they
// were squeezed into dark blobs and the ends of the line hung outside.
TEST(TalkBox, AOneCharacterBubbleKeepsTheCornersOfItsPicture) {
    UnitStage stage;
    stage.startWithMobs(" 101", 0);
    EnemyBase* mob = stage.firstMob();
    for (const char* line : {"ね", "見つけたらラッキー"}) {
        mob->removeTalkBox();
        mob->showTalkBox(line);
        engine::Scale9Sprite* box = mob->talkBox;
        ASSERT_NE(box, nullptr) << line;
        const engine::Size picture = box->getOriginalSize();
        ASSERT_GT(picture.width, 0) << line;
        EXPECT_GE(box->getContentSize().width, picture.width * 2 / 3) << line;
        EXPECT_GE(box->getContentSize().height, picture.height * 2 / 3) << line;
    }
}
