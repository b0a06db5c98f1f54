/*
 * Checks a label that draws a number with one sprite per digit and can count up to a new value in
 * timed steps. The fixture runs an empty scene, builds labels in it and reads them back two ways:
 * the number the label reports and the frames its sprites show. Counting moves only when the
 * harness steps frames, three frames to a counting step, so a test can name the exact value after
 * each one. The last test repeats a count with no pictures to load.
 */
#include <gtest/gtest.h>

#include "engine/media/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "toolkit/CountingLabel.h"

using engine::Rect;

namespace {

constexpr const char* kSheet = "fonts/CountingLabel.plist";

// What the label draws, highest position first: a digit, '_' for the blank
// frame, '?' for anything else.
std::string drawn(const CountingLabel* label) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    std::string text;
    // Tag 1 is the rightmost position, so going down from the highest tag builds the text left to
    // right.
    for (int i = label->getDigitCount(); i >= 1; --i) {
        auto* sprite = static_cast<engine::Sprite*>(label->getChildByTag(i));
        char shown = '?';
        // Frames are matched by identity, not by name, so the cache must hand back the same object
        // the sprite was given.
        if (sprite->getSpriteFrame() == cache.getSpriteFrameByName("none.png")) shown = '_';
        for (char d = '0'; d <= '9'; ++d) {
            if (sprite->getSpriteFrame() == cache.getSpriteFrameByName(std::string(1, d) + ".png")) shown = d;
        }
        text += shown;
    }
    return text;
}

class Counting : public ::testing::Test {
protected:
    Counting() : scene(harness.runEmptyScene()) {}

    CountingLabel* make(int digits) {
        CountingLabel* label = CountingLabel::create(Rect(100, 200, 300, 60), digits, kSheet);
        // A refused label is passed on as null for the test to assert on.
        if (label) scene->addChild(label);
        return label;
    }
    // The values drawn at each counting step until the count stops.
    std::string countTrace(CountingLabel* label) {
        // The step that ends the count is recorded too. The cap of 200 steps, 10 seconds of
        // frames, turns a count that never ends into a failed comparison instead of a hang.
        std::string trace;
        for (int step = 0; step < 200 && label->isCounting(); ++step) {
            harness.stepFrames(3);  // one 0.05 s step
            trace += std::to_string(label->getShownValue()) + " ";
        }
        return trace;
    }

    // Must stay declared before scene: members are built in this order, and the scene comes from
    // the harness.
    testing_support::Harness harness;
    engine::Scene* scene;
};

TEST_F(Counting, DigitsFillNinetyPercentOfTheAreaFromTheRight) {
    CountingLabel* label = make(3);
    ASSERT_NE(label, nullptr);
    // The label sits at the centre of its area: 100 + 300 / 2 = 250 and 200 + 60 / 2 = 230.
    EXPECT_EQ(label->getPosition(), engine::Vec2(250, 230));
    const float cell = 300 / 3 * 0.9f;
    const float frameWidth =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("none.png")->getOriginalSize().width;
    EXPECT_FLOAT_EQ(label->getDigitScale(), cell / frameWidth);
    // Measured from the label's centre. The right edge is at 150 and a cell is 90 wide, so the
    // first digit's centre is at 150 - 45 = 105 and each further one is 90 to the left. The unused
    // tenth, 30, is left over on the left.
    const float expectedX[] = {105, 15, -75};
    for (int i = 1; i <= 3; ++i) {
        const engine::Node* digit = label->getChildByTag(i);
        EXPECT_FLOAT_EQ(digit->getPositionX(), expectedX[i - 1]) << "position " << i;
        EXPECT_EQ(digit->getPositionY(), 0);
        EXPECT_FLOAT_EQ(digit->getScale(), label->getDigitScale());
    }
    EXPECT_EQ(drawn(label), "___") << "nothing shown before a value is set";
}

TEST_F(Counting, ValuesAreDrawnWithoutLeadingZeros) {
    struct Case {
        int value;
        const char* drawn;
    };
    const Case cases[] = {
        {42, "___42"},
        {0, "____0"},
        {10, "___10"},
        {100, "__100"},
        {90210, "90210"},
        // More digits than positions: the lowest ones show.
        {1234567, "34567"},
        // The sheet has no minus sign: the magnitude shows.
        {-7, "____7"},
    };
    // One label serves all the cases, so each value must also clear what the one before left: -7
    // has to blank four positions filled by 34567.
    CountingLabel* label = make(5);
    for (const Case& c : cases) {
        label->setValue(c.value, false);
        EXPECT_EQ(drawn(label), c.drawn) << c.value;
        // The reported value keeps its sign and all its digits even where the drawing drops them.
        EXPECT_EQ(label->getShownValue(), c.value);
    }
}

TEST_F(Counting, GetDigitCountsTheMinusSign) {
    // The sign counts here although it is never drawn, so -100 gives 4. The last case is the
    // largest 32-bit int.
    const std::pair<int, int> cases[] = {{0, 1},  {9, 1},    {10, 2},         {99999, 5},
                                         {-1, 2}, {-100, 4}, {2147483647, 10}};
    for (auto [value, digits] : cases) EXPECT_EQ(CountingLabel::getDigit(value), digits) << value;
}

TEST_F(Counting, ACountClosesATenthOfTheGapEachStepAndEndsExactly) {
    CountingLabel* label = make(5);
    label->setValue(0, false);
    label->setValue(100, true);
    const std::string trace = countTrace(label);
    // Integer division drops the fraction: 19 + 81 / 10 = 27, then 27 + 73 / 10 = 34. Six values
    // of two digits and a space make the 18 characters.
    EXPECT_EQ(trace.substr(0, 18), "10 19 27 34 40 46 ");
    // Steps of one at the end, then one more step that finds the target and stops.
    const std::string tail = " 96 97 98 99 100 100 ";
    // A trace shorter than the tail would make the unsigned subtraction below wrap and substr
    // throw.
    ASSERT_GE(trace.size(), tail.size());
    EXPECT_EQ(trace.substr(trace.size() - tail.size()), tail) << trace;
    EXPECT_FALSE(label->isCounting());
    EXPECT_EQ(drawn(label), "__100");
}

TEST_F(Counting, StepsComeEveryFiftyMilliseconds) {
    CountingLabel* label = make(3);
    label->setValue(100, true);
    harness.stepFrames(2);
    // Two frames are only 0.033 s, so setting a target must not move the value by itself.
    EXPECT_EQ(label->getShownValue(), 0);
    harness.stepFrames(1);
    EXPECT_EQ(label->getShownValue(), 10);
    harness.stepFrames(3);
    EXPECT_EQ(label->getShownValue(), 19);
}

TEST_F(Counting, ALowerTargetIsDrawnOnTheNextStep) {
    CountingLabel* label = make(3);
    label->setValue(50, false);
    label->setValue(20, true);
    EXPECT_EQ(label->getShownValue(), 50);
    // A count down jumps straight to its target and stops in that same step, unlike a count up,
    // which needs one more step to stop.
    EXPECT_EQ(countTrace(label), "20 ");
    EXPECT_EQ(drawn(label), "_20");
}

TEST_F(Counting, ANewTargetTakesOverFromWhatIsShown) {
    CountingLabel* label = make(4);
    label->setValue(100, true);
    harness.stepFrames(6);  // 10, 19
    label->setValue(1000, true);
    harness.stepFrames(3);
    // The gap is measured from the 19 on show, not from the old target: 19 + 981 / 10 = 117.
    EXPECT_EQ(label->getShownValue(), 19 + (1000 - 19) / 10);
    label->setValue(5, false);  // drawing at once ends the count
    EXPECT_FALSE(label->isCounting());
    // Time for ten more steps, which would move the value if the old count were still scheduled.
    harness.stepFrames(30);
    EXPECT_EQ(label->getShownValue(), 5);
}

TEST_F(Counting, RemovingTheLabelEndsItsCount) {
    // Holds a reference so the label outlives its removal from the scene and can still be read.
    engine::RefPtr<CountingLabel> label(make(3));
    label->setValue(500, true);
    harness.stepFrames(3);
    label->removeFromParent();
    const int shown = label->getShownValue();
    harness.stepFrames(30);
    EXPECT_EQ(label->getShownValue(), shown);
    EXPECT_FALSE(label->isCounting());
}

TEST_F(Counting, ThereMustBeAtLeastOnePosition) {
    EXPECT_EQ(CountingLabel::create(Rect(0, 0, 100, 50), 0, kSheet), nullptr);
    EXPECT_EQ(CountingLabel::create(Rect(0, 0, 100, 50), -3, kSheet), nullptr);
}

TEST(CountingWithoutPictures, StillCounts) {
    // Frames loaded by earlier tests in this process must not stand in.
    engine::SpriteFrameCache::destroyInstance();
    // Declared before the harness, so the folder is removed only after the harness that reads from
    // it is gone.
    testing_support::TempDir empty;
    testing_support::Harness harness(empty.path());
    engine::Scene* scene = harness.runEmptyScene();
    CountingLabel* label = CountingLabel::create(Rect(0, 0, 100, 50), 3, kSheet);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    // The digit positions exist even when there are no frames to put in them.
    EXPECT_EQ(label->getChildrenCount(), 3u);
    label->setValue(30, true);
    // 40 steps are more than enough: 0 to 30 takes 24 steps and one more to stop.
    harness.stepFrames(120);
    EXPECT_EQ(label->getShownValue(), 30);
    EXPECT_FALSE(label->isCounting());
}

}  // namespace
