/*
 * Checks the loading indicator that a singleton puts into the running scene: a backdrop found by
 * its tag, with a box holding a spinner and a row of letters. A touch listener on the scene counts
 * what gets past the backdrop, which tells a modal indicator from a plain one. Tests call show,
 * look at the nodes and step time to see the delay and the animation. The singleton outlives a
 * scene, so it has to be destroyed after each test; the two tests without the fixture do that
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "toolkit/LoadingLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

class Loading : public ::testing::Test {
protected:
    Loading() : scene(harness.runEmptyScene()) {
        // A listener under everything, to see what the indicator lets through.
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // The count is positive once raised, so the listener claims each touch that reaches it and
        // touchesBelow tells how many did.
        listener->onTouchBegan = [this](engine::Touch*) { return ++touchesBelow > 0; };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, scene);
    }
    ~Loading() override { LoadingLayer::destroyInstance(); }

    Node* backdrop() const { return scene->getChildByTag(LoadingLayer::kLoadingTag); }
    // Follows the backdrop without checking it, so an indicator must be shown before this is
    // called.
    Node* box() const { return backdrop()->getChildren().front(); }
    int indicators() const {
        int count = 0;
        // Adds 1 for a child with the tag and 0 for another. Counting, rather than looking up one
        // child, is what reveals a second indicator.
        for (Node* child : scene->getChildren()) count += child->getTag() == LoadingLayer::kLoadingTag;
        return count;
    }

    testing_support::Harness harness;
    engine::Scene* scene;
    int touchesBelow = 0;
};

TEST_F(Loading, ShowTwiceLeavesOneAndCloseRemovesIt) {
    LoadingLayer* loading = LoadingLayer::getInstance();
    loading->close();  // nothing shown yet: nothing happens
    EXPECT_EQ(indicators(), 0);
    // The two calls are alike; the second must replace or keep the first indicator, not stack
    // another on it.
    EXPECT_TRUE(loading->show(0, LoadingLayer::kCentred, 1, false));
    EXPECT_TRUE(loading->show(0, LoadingLayer::kCentred, 1, false));
    EXPECT_EQ(indicators(), 1);
    loading->close();
    EXPECT_EQ(indicators(), 0);
    // Closing again with nothing left must be harmless too.
    loading->close();
}

TEST_F(Loading, TheBoxIsCentredAndScaled) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct Case {
        Vec2 position;
        float scale;
        Vec2 centre;
    };
    // A given position is where the box's centre goes, not its corner. kCentred stands for the
    // middle of the visible area.
    const Case cases[] = {
        {LoadingLayer::kCentred, 1, Vec2(visible.width / 2, visible.height / 2)},
        {Vec2(200, 300), 1, Vec2(200, 300)},
        {Vec2(400, 900), 0.5f, Vec2(400, 900)},
    };
    for (const Case& c : cases) {
        // Shown again without closing in between. The lookup by tag still finds the right one,
        // because a repeated show leaves a single indicator.
        LoadingLayer::getInstance()->show(0, c.position, c.scale, false);
        EXPECT_EQ(backdrop()->getContentSize(), visible);
        EXPECT_EQ(backdrop()->getOpacity(), 0) << "a plain indicator does not darken";
        // The bounding box takes the scale in: at 0.5 the 300 x 400 box measures 150 x 200, still
        // centred on the same point.
        const engine::Rect onScreen = box()->getBoundingBox();
        EXPECT_FLOAT_EQ(onScreen.getMidX(), c.centre.x);
        EXPECT_FLOAT_EQ(onScreen.getMidY(), c.centre.y);
        EXPECT_FLOAT_EQ(onScreen.size.width, 300 * c.scale);
        EXPECT_FLOAT_EQ(onScreen.size.height, 400 * c.scale);
        EXPECT_TRUE(box()->isVisible());
    }
}

TEST_F(Loading, AModalIndicatorBlocksAtOnceButDarkensAndShowsAfterTheDelay) {
    LoadingLayer::getInstance()->show(1, LoadingLayer::kCentred, 1, true);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(touchesBelow, 0) << "blocked from the start";
    EXPECT_EQ(backdrop()->getOpacity(), 0);
    EXPECT_FALSE(box()->isVisible());
    // 0.9 s stops just short of the 1 s delay, and the next 0.1 s reaches it.
    harness.stepSeconds(0.9);
    EXPECT_EQ(backdrop()->getOpacity(), 0);
    EXPECT_FALSE(box()->isVisible());
    harness.stepSeconds(0.1);
    EXPECT_EQ(backdrop()->getOpacity(), 200);
    EXPECT_TRUE(box()->isVisible());

    LoadingLayer::getInstance()->close();
    harness.tap(Vec2(100, 100));
    // The blocked tap left the count at 0, so 1 means that this tap got through.
    EXPECT_EQ(touchesBelow, 1) << "closing lets touches through again";
}

TEST_F(Loading, AModalIndicatorWithoutDelayIsDarkRightAway) {
    LoadingLayer::getInstance()->show(0, LoadingLayer::kCentred, 1, true);
    EXPECT_EQ(backdrop()->getOpacity(), 200);
    EXPECT_TRUE(box()->isVisible());
}

TEST_F(Loading, APlainIndicatorLetsTouchesThrough) {
    LoadingLayer::getInstance()->show(0, LoadingLayer::kCentred, 1, false);
    harness.tap(Vec2(375, 667));
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(Loading, TheSpinnerTurnsAndTheLettersHopInAWave) {
    LoadingLayer::getInstance()->show(0, LoadingLayer::kCentred, 1, false);
    // The order of the children matters below: the spinner is first and the row of letters second.
    ASSERT_EQ(box()->getChildrenCount(), 2u);
    auto* spinner = dynamic_cast<engine::Sprite*>(box()->getChildren()[0]);
    Node* letters = box()->getChildren()[1];
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), Vec2(150, 50));
    EXPECT_EQ(spinner->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(letters->getPosition(), Vec2(45, 0));
    ASSERT_EQ(letters->getChildrenCount(), 7u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(letters->getChildren()[k]->getPosition(), Vec2(25.0f * float(k + 1), 0)) << k;
    }

    // Which letters are in the air half way up each letter's rise
    // (0.04 s + 0.16 s x k), then after the wave; then when the first letter
    // rises again (a cycle is 1.28 s).
    const auto up = [&] {
        // One mark per letter: '^' when it is more than 5 above its resting place at y 0.
        std::string text;
        for (Node* letter : letters->getChildren()) text += letter->getPositionY() > 5 ? '^' : '.';
        return text + " ";
    };
    engine::SpriteFrame* first = spinner->getSpriteFrame();
    std::string wave;
    // Starts at 0.04 s and then moves on by 4 x 0.04 = 0.16 s per letter. The seventh sample is at
    // 0.04 + 6 x 0.16 = 1 s, and the one after the loop at 1.16 s, with the row at rest.
    harness.stepFrames(1, 0.04f);
    for (int k = 0; k < 7; ++k) {
        wave += up();
        harness.stepFrames(4, 0.04f);
    }
    wave += up();
    EXPECT_EQ(wave, "^...... .^..... ..^.... ...^... ....^.. .....^. ......^ ....... ") << "at 1.16 s";
    EXPECT_NE(spinner->getSpriteFrame(), first) << "the spinner moved on";
    int frames = 0;
    // The limit of 60 frames ends the loop even if the letter never rises; the range check below
    // then fails.
    while (letters->getChildren()[0]->getPositionY() <= 0.5f && frames < 60) {
        harness.stepFrames(1);
        ++frames;
    }
    // From 1.16 s, 7 frames give 1.277 s, still before the cycle's end. 8 frames give 1.293 s and
    // 9 give 1.31 s, so the checks accept a rise seen on either of these two.
    const double risesAt = 1.16 + frames / 60.0;
    EXPECT_GT(risesAt, 1.28);
    EXPECT_LE(risesAt, 1.28 + 2 / 60.0);
}

TEST(LoadingWithoutScene, ShowFails) {
    testing_support::Harness harness;
    // With no running scene there is nothing to attach to, so show reports failure, and closing
    // afterwards must still work.
    EXPECT_FALSE(LoadingLayer::getInstance()->show(0, LoadingLayer::kCentred, 1, true));
    LoadingLayer::getInstance()->close();
    LoadingLayer::destroyInstance();
}

TEST(LoadingWithoutPictures, StillBlocksAndCloses) {
    // Declared before the harness that is given its path, so the directory outlives it.
    testing_support::TempDir empty;
    testing_support::Harness harness(empty.path());
    engine::Scene* scene = harness.runEmptyScene();
    EXPECT_TRUE(LoadingLayer::getInstance()->show(0, Vec2(100, 100), 1, true));
    Node* backdrop = scene->getChildByTag(LoadingLayer::kLoadingTag);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getOpacity(), 200);
    LoadingLayer::getInstance()->close();
    EXPECT_EQ(scene->getChildByTag(LoadingLayer::kLoadingTag), nullptr);
    // No fixture destructor does this here, and it has to happen before the harness goes out of
    // scope.
    LoadingLayer::destroyInstance();
}

}  // namespace
