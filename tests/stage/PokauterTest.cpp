/*
 * Checks the meter in the corner of a stage: its layout, its colour by attribute, the three-part
 * attribute bar, the counters and the fog of the clear. The meter is reached through the stage
 * manager, so a test first writes a small stage file and runs it. The stage's target and attribute
 * decide what gets built, and later score changes made on the player manager move the bar without
 * a call to the meter.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "stage/Pokauter.h"
#include "stage/StageManager.h"
#include "tests/support/game/StageFixture.h"
#include "units/PlayerManager.h"

namespace {

Pokauter* meter() {
    return StageManager::getInstance()->getPokauter();
}

class Meter : public StageFixture {
protected:
    // The pointer belongs to the stage just run and is replaced by the next run, so do not keep it
    // across calls. It can be null, and most tests assert on it.
    Pokauter* runMeter(const std::string& stage) {
        runStage(writeStage("s.json", stage));
        return meter();
    }
};

TEST_F(Meter, LayoutOfAShareStageMeter) {
    Pokauter* m = runMeter(R"({"dest_power": 30000})");
    ASSERT_NE(m, nullptr);
    struct Row {
        const char* what;
        engine::Node* node;
        engine::Vec2 position;
        engine::Size size;
    };
    // Positions are relative to each node's parent: the bar's y is 244 - 80 = 164 in the frame,
    // and the thirds count from the bar's left end. With no scores yet, the bar's width of 250 is
    // split evenly.
    const Row rows[] = {
        // The 350 x 244 frame picture, hung from the top-right corner.
        {"frame", m->getFrame(), {750, 1324}, {350, 244}},
        {"score area", m->getScoreArea(), {25, 55}, {300, 80}},
        // 80 below the frame's top edge.
        {"attribute bar", m->getAttrBar(), {40, 164}, {250, 20}},
        {"pure third", m->getPureBar(), {0, 0}, {250.0f / 3, 20}},
        {"gyaru third", m->getGyaruBar(), {250.0f / 3, 0}, {250.0f / 3, 20}},
        {"subcul third", m->getSubculBar(), {500.0f / 3, 0}, {250.0f / 3, 20}},
    };
    for (const Row& row : rows) {
        ASSERT_NE(row.node, nullptr) << row.what;
        EXPECT_NEAR(row.node->getPositionX(), row.position.x, 1e-3) << row.what;
        EXPECT_NEAR(row.node->getPositionY(), row.position.y, 1e-3) << row.what;
        EXPECT_NEAR(row.node->getContentSize().width, row.size.width, 1e-3) << row.what;
        EXPECT_NEAR(row.node->getContentSize().height, row.size.height, 1e-3) << row.what;
    }
    EXPECT_EQ(m->getFrame()->getAnchorPoint(), engine::Vec2(1, 1));
    // In a 300 wide score area each counter gets 138, and the target starts at 147, which leaves a
    // gap of 9 between them.
    EXPECT_EQ(m->getCurrentCounter()->getArea(), engine::Rect(0, 0, 0.46f * 300, 80));
    EXPECT_EQ(m->getTargetCounter()->getArea(), engine::Rect(0.49f * 300, 0, 0.46f * 300, 80));
    EXPECT_EQ(m->getTargetCounter()->getDigitCount(), 5);
    EXPECT_EQ(m->getTargetCounter()->getShownValue(), 30000);
}

// The frame was so low that the score area, which stands on its bottom,
// covered the attribute bar, which hangs from its top.
TEST_F(Meter, TheScoreNumbersStayClearOfTheAttributeBarInsideTheFrame) {
    Pokauter* m = runMeter(R"({"dest_power": 30000})");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->getAttrBar(), nullptr);
    const engine::Size frame = m->getFrame()->getContentSize();
    const engine::Rect area = m->getScoreArea()->getBoundingBox();
    const engine::Rect bar = m->getAttrBar()->getBoundingBox();
    EXPECT_FALSE(area.intersectsRect(bar))
        << "score area top " << area.getMaxY() << ", bar bottom " << bar.getMinY();
    for (const engine::Rect& box : {area, bar}) {
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_GE(box.getMinY(), 0);
        EXPECT_LE(box.getMaxX(), frame.width);
        EXPECT_LE(box.getMaxY(), frame.height);
    }
}

// The number 3 counts as share and gets the bar, while an unknown name gets the green frame
// without it. The frame is compared by texture, which relies on two sprites of the same file
// having the same one.
TEST_F(Meter, FrameColourFollowsTheAttributeAndOnlyShareStagesHaveTheBar) {
    struct Case {
        const char* attr;
        const char* image;
        bool bar;
    };
    const Case cases[] = {
        {R"("pure")", "poka_blue.png", false},
        {R"("gyaru")", "poka_pupple.png", false},
        {R"("subcul")", "poka_yellow.png", false},
        {R"("share")", "poka_green.png", true},
        {"3", "poka_green.png", true},
        {R"("other")", "poka_green.png", false},
    };
    for (const Case& c : cases) {
        Pokauter* m = runMeter(std::string(R"({"dest_power": 100, "attr": )") + c.attr + "}");
        ASSERT_NE(m, nullptr) << c.attr;
        const engine::Sprite* expected = engine::Sprite::create(std::string(Pokauter::kFolder) + c.image);
        EXPECT_EQ(m->getFrame()->getTexture(), expected->getTexture()) << c.attr;
        EXPECT_EQ(m->getAttrBar() != nullptr, c.bar) << c.attr;
        m->updateAttrBar({0, 90, 0, 0});  // without a bar: nothing, and no crash
    }
}

// Ten is added to each score before splitting, so an attribute at zero keeps a visible part. With
// pure at 90 the parts are 100, 10 and 10 of 120: pure is about 208.3 wide, gyaru starts there,
// and subcul starts at about 229.2 with a width of about 20.8.
TEST_F(Meter, AttributeBarSplitsByScoresPlusTen) {
    Pokauter* m = runMeter(R"({"dest_power": 100})");
    PlayerManager* player = PlayerManager::getInstance();
    player->setPlayerAttrPure(90);
    EXPECT_NEAR(m->getPureBar()->getContentSize().width, 250.0f * 100 / 120, 1e-3);
    EXPECT_NEAR(m->getGyaruBar()->getPositionX(), 250.0f * 100 / 120, 1e-3);
    EXPECT_NEAR(m->getSubculBar()->getPositionX(), 250.0f * 110 / 120, 1e-3);
    EXPECT_NEAR(m->getSubculBar()->getContentSize().width, 250.0f * 10 / 120, 1e-3);
}

// The shown count starts at the target already, so the first once-a-second check clears the stage.
// The extra 0.05 s allows for the frame on which that check falls.
TEST_F(Meter, ATargetOfZeroClearsWithinAboutASecond) {
    runMeter(R"({"dest_power": 0})");
    EXPECT_EQ(meter()->getTargetCounter()->getDigitCount(), 1);
    harness.stepSeconds(1.05);
    EXPECT_GT(StageManager::getInstance()->getClearCountDown(), 0);
}

TEST_F(Meter, ClearFillsTheScreenWithFogBeforeTheHandOver) {
    Pokauter* m = runMeter(R"({"dest_power": 10})");
    // Fog is recognised by its global drawing order among the meter's direct children, so a puff
    // moved under another node would no longer be counted.
    auto puffs = [&] {
        int count = 0;
        for (engine::Node* child : m->getChildren())
            count += child->getGlobalZOrder() == Pokauter::kFogGlobalZOrder;
        return count;
    };
    // Starts the animation directly, without a stage clear. The second count is taken 3.6 s in,
    // before the four seconds after which a real clear hands over.
    m->animClear();
    harness.stepSeconds(1.0);
    EXPECT_GE(puffs(), 3) << "small puffs about the frame";
    harness.stepSeconds(2.6);
    EXPECT_GE(puffs(), 30) << "thirty big puffs that stay";
}

}  // namespace
