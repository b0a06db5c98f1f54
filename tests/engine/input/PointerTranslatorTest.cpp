// Window pointer events become one-at-a-time touches in design coordinates.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/PointerTranslator.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using engine::PointerTranslator;
using engine::Vec2;
using Source = PointerTranslator::Source;

// Records what the game hears as "B(x,y) M(x,y) E(x,y) C(x,y)".
class TouchRecorder {
public:
    explicit TouchRecorder(engine::Scene* scene) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t) { add("B", t); return true; };
        listener->onTouchMoved = [this](engine::Touch* t) { add("M", t); };
        listener->onTouchEnded = [this](engine::Touch* t) { add("E", t); };
        listener->onTouchCancelled = [this](engine::Touch* t) { add("C", t); };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
    [[nodiscard]] std::string trace() const { return trace_.str(); }

private:
    void add(const char* phase, engine::Touch* touch) {
        if (!trace_.str().empty()) trace_ << ' ';
        trace_ << phase << '(' << touch->getLocation().x << ',' << touch->getLocation().y << ')';
        if (touch->getId() != PointerTranslator::kTouchId) trace_ << "#" << touch->getId();
    }
    std::ostringstream trace_;
};

TEST(PointerTranslatorTest, FramePointsMapToDesignPointsForEveryAspectRatio) {
    struct Case {
        const char* name;
        engine::Size frame;
        Vec2 framePoint;
        Vec2 design;
    };
    const Case cases[] = {
        {"phone-shaped window, top left", {375, 667}, {0, 0}, {0, 1334}},
        {"phone-shaped window, bottom right", {375, 667}, {375, 667}, {750, 0}},
        {"phone-shaped window, middle", {375, 667}, {187.5f, 333.5f}, {375, 667}},
        {"wide window: design width spans it, height shrinks", {1500, 1000}, {750, 1000}, {375, 0}},
        {"wide window, top", {1500, 1000}, {1500, 0}, {750, 500}},
        {"tall window: taller visible area", {300, 900}, {150, 0}, {375, 2250}},
    };
    for (const Case& c : cases) {
        testing_support::Harness harness;
        engine::Director::getInstance()->setFrameSize(c.frame);
        TouchRecorder recorder(harness.runEmptyScene());
        PointerTranslator translator;
        translator.pointerDown(Source::Mouse, 0, c.framePoint);
        translator.pointerUp(Source::Mouse, 0, c.framePoint);
        harness.stepFrames(1);
        std::ostringstream expected;
        expected << "B(" << c.design.x << ',' << c.design.y << ") E(" << c.design.x << ',' << c.design.y << ')';
        EXPECT_EQ(recorder.trace(), expected.str()) << c.name;
    }
}

TEST(PointerTranslatorTest, OnlyTheFirstPointerDownOwnsTheTouch) {
    testing_support::Harness harness;
    TouchRecorder recorder(harness.runEmptyScene());
    PointerTranslator translator;
    translator.pointerDown(Source::Finger, 7, {10, 10});
    translator.pointerDown(Source::Finger, 8, {100, 100});  // second finger: ignored
    translator.pointerDown(Source::Mouse, 0, {50, 50});     // mouse meanwhile: ignored
    translator.pointerMove(Source::Finger, 8, {110, 110});
    translator.pointerMove(Source::Finger, 7, {20, 10});
    translator.pointerUp(Source::Finger, 8, {110, 110});
    translator.pointerUp(Source::Finger, 7, {20, 10});
    EXPECT_FALSE(translator.isTouching());
    // Once free, any pointer may touch again.
    translator.pointerDown(Source::Mouse, 0, {30, 30});
    harness.stepFrames(1);
    EXPECT_EQ(recorder.trace(), "B(20,1314) M(40,1314) E(40,1314) B(60,1274)");
}

TEST(PointerTranslatorTest, MovesWithoutAPressAndRepeatedPointsAreNotTouches) {
    testing_support::Harness harness;
    TouchRecorder recorder(harness.runEmptyScene());
    PointerTranslator translator;
    translator.pointerMove(Source::Mouse, 0, {10, 10});
    translator.pointerUp(Source::Mouse, 0, {10, 10});
    translator.pointerDown(Source::Mouse, 0, {10, 10});
    translator.pointerMove(Source::Mouse, 0, {10, 10});
    translator.pointerMove(Source::Mouse, 0, {11, 10});
    harness.stepFrames(1);
    EXPECT_EQ(recorder.trace(), "B(20,1314) M(22,1314)");
}

TEST(PointerTranslatorTest, CancelEndsTheTouchInProgressAtItsLastPoint) {
    testing_support::Harness harness;
    TouchRecorder recorder(harness.runEmptyScene());
    PointerTranslator translator;
    translator.cancel();  // nothing in progress: nothing heard
    translator.pointerDown(Source::Mouse, 0, {10, 10});
    translator.pointerMove(Source::Mouse, 0, {15, 10});
    translator.cancel();
    translator.pointerUp(Source::Mouse, 0, {15, 10});  // the lost press's release: ignored
    harness.stepFrames(1);
    EXPECT_EQ(recorder.trace(), "B(20,1314) M(30,1314) C(30,1314)");
}

}  // namespace
