// Window pointer events become one-at-a-time touch events. Each case feeds a
// script of pointer calls and reads the touches that came out as a trace.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/input/PointerTranslator.h"

namespace {

using engine::PointerTranslator;
using engine::Vec2;
using Source = PointerTranslator::Source;

enum class Call { Down, Move, Up, Cancel };

// One pointer call of a script. For Cancel only the call is used, and the other fields are
// ignored.
struct Step {
    Call call;
    Source source = Source::Mouse;
    int64_t pointer = 0;
    Vec2 point;
};

// "B(x,y) M(x,y) E(x,y) C(x,y)", with "#id" after a touch whose id is not 0.
std::string run(const std::vector<Step>& steps, bool* touchingAfter = nullptr) {
    // A new translator for every script, so a touch left held by one case can't own the pointer in
    // the next.
    PointerTranslator translator;
    std::ostringstream trace;
    for (const Step& step : steps) {
        // Stays empty when the translator makes no touch out of the call.
        std::optional<engine::TouchEvent> touch;
        switch (step.call) {
            case Call::Down:
                touch = translator.pointerDown(step.source, step.pointer, step.point);
                break;
            case Call::Move:
                touch = translator.pointerMove(step.source, step.pointer, step.point);
                break;
            case Call::Up:
                touch = translator.pointerUp(step.source, step.pointer, step.point);
                break;
            case Call::Cancel:
                touch = translator.cancel();
                break;
        }
        // Skipped before the separator is written, so ignored calls leave no gap in the trace.
        if (!touch) continue;
        if (!trace.str().empty()) trace << ' ';
        // The phase is used as an index into "BMEC", so this relies on the enum's values running
        // from 0 in the order began, moved, ended, cancelled.
        trace << "BMEC"[int(touch->phase)] << '(' << touch->location.x << ',' << touch->location.y << ')';
        // The cases with fingers 7 and 8 expect no "#" in their traces, so a touch's id must not
        // be the pointer's own number.
        if (touch->touchId != 0) trace << '#' << touch->touchId;
    }
    if (touchingAfter) *touchingAfter = translator.isTouching();
    return trace.str();
}

TEST(PointerTranslatorTest, PointerScriptsGiveTheseTouches) {
    const Source finger = Source::Finger;
    const Source mouse = Source::Mouse;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* touches;
        bool touchingAfter;
    };
    // In the second case finger 7 owns the touch, so all calls of finger 8 and the first mouse
    // press give nothing. Once finger 7 is up, the last mouse press begins a new touch and leaves
    // it held. In the cancel case the first Cancel finds no touch and gives nothing. The second is
    // passed no point, so its (15,10) must be the last one the translator remembered.
    const Case cases[] = {
        {"a click",
         {{Call::Down, mouse, 0, {10, 20}}, {Call::Up, mouse, 0, {10, 20}}},
         "B(10,20) E(10,20)",
         false},
        {"only the first pointer down owns the touch",
         {{Call::Down, finger, 7, {10, 10}},
          {Call::Down, finger, 8, {100, 100}},
          {Call::Down, mouse, 0, {50, 50}},
          {Call::Move, finger, 8, {110, 110}},
          {Call::Move, finger, 7, {20, 10}},
          {Call::Up, finger, 8, {110, 110}},
          {Call::Up, finger, 7, {20, 10}},
          {Call::Down, mouse, 0, {30, 30}}},
         "B(10,10) M(20,10) E(20,10) B(30,30)",
         true},
        {"a mouse button and a finger with the same number are different pointers",
         {{Call::Down, finger, 0, {1, 1}}, {Call::Up, mouse, 0, {2, 2}}, {Call::Up, finger, 0, {3, 3}}},
         "B(1,1) E(3,3)",
         false},
        {"moves without a press and repeated points are not touches",
         {{Call::Move, mouse, 0, {10, 10}},
          {Call::Up, mouse, 0, {10, 10}},
          {Call::Down, mouse, 0, {10, 10}},
          {Call::Move, mouse, 0, {10, 10}},
          {Call::Move, mouse, 0, {11, 10}}},
         "B(10,10) M(11,10)",
         true},
        {"cancel ends the touch in progress at its last point; its release is ignored",
         {{Call::Cancel, mouse, 0, {}},
          {Call::Down, mouse, 0, {10, 10}},
          {Call::Move, mouse, 0, {15, 10}},
          {Call::Cancel, mouse, 0, {}},
          {Call::Up, mouse, 0, {15, 10}}},
         "B(10,10) M(15,10) C(15,10)",
         false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the check below fails if run doesn't
        // write the flag.
        bool touching = !c.touchingAfter;
        EXPECT_EQ(run(c.steps, &touching), c.touches) << c.name;
        EXPECT_EQ(touching, c.touchingAfter) << c.name;
    }
}

}  // namespace
