/*
 * Checks a marker node whose two child sprites sit half the width to either side of its position,
 * first as static geometry, then as sampled animation, and finally without pictures. The harness
 * supplies the scene and advances time in fixed frames, so the animation can be compared as an
 * exact string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "toolkit/TouchMeMark.h"

using engine::Vec2;

namespace {

TEST(TouchMeMark, FingerLeftAndMarkRightOfThePosition) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    TouchMeMark* marker = TouchMeMark::create(Vec2(300, 400), 120);
    ASSERT_NE(marker, nullptr);
    scene->addChild(marker);
    ASSERT_NE(marker->finger, nullptr);
    ASSERT_NE(marker->mark, nullptr);
    EXPECT_EQ(marker->getPosition(), Vec2(300, 400));
    // Each child is offset by half of 120. The finger is anchored at its right edge and the mark
    // at its left, so the gap stays 120 whatever the size of the pictures.
    EXPECT_EQ(marker->finger->getPosition(), Vec2(-60, 0));
    EXPECT_EQ(marker->finger->getAnchorPoint(), Vec2(1, 0));
    EXPECT_EQ(marker->mark->getPosition(), Vec2(60, 0));
    EXPECT_EQ(marker->mark->getAnchorPoint(), Vec2(0, 0));
    // The finger's right edge and the mark's left edge are `width` apart.
    EXPECT_FLOAT_EQ(marker->mark->getBoundingBox().getMinX() - marker->finger->getBoundingBox().getMaxX(),
                    120);

    // A new width moves the existing children: 40 / 2 gives -20 and 20.
    marker->setWidth(40);
    EXPECT_EQ(marker->finger->getPositionX(), -20);
    EXPECT_EQ(marker->mark->getPositionX(), 20);
}

TEST(TouchMeMark, FingerBobsAndMarkBlinks) {
    testing_support::Harness harness;
    engine::Scene* scene = harness.runEmptyScene();
    TouchMeMark* marker = TouchMeMark::create(Vec2(0, 0), 100);
    scene->addChild(marker);
    std::string trace;
    // Holds the last sampled frame, since stepFrames takes a difference: going from 12 to 24 steps
    // 12 frames. Samples 35/36 and 71/72 straddle the moments when the mark hides and shows.
    int at = 0;
    // Frames of 1/60 s: the bob (eased in and out) peaks at 0.4 s and is back
    // at 0.8 s; the mark hides at 0.6 s and shows again at 1.2 s.
    for (int frame : {0, 12, 24, 35, 36, 48, 71, 72, 96}) {
        harness.stepFrames(frame - at);
        at = frame;
        char line[64];
        // The height is rounded to tenths, and adding 0.0f turns a negative zero into a positive
        // one, so the trace never reads "-0.0".
        std::snprintf(line, sizeof line, "%.2f y%.1f %s | ", frame / 60.0,
                      std::round(marker->finger->getPositionY() * 10) / 10 + 0.0f,
                      marker->mark->isVisible() ? "mark" : "-");
        trace += line;
    }
    EXPECT_EQ(trace,
              "0.00 y0.0 mark | 0.20 y15.0 mark | 0.40 y30.0 mark | 0.58 y17.4 mark | 0.60 y15.0 - | "
              "0.80 y0.0 - | 1.18 y29.9 - | 1.20 y30.0 mark | 1.60 y0.0 mark | ");
}

TEST(TouchMeMark, MissingPicturesLeaveAnEmptyMarker) {
    testing_support::TempDir empty;
    testing_support::Harness harness(empty.path());
    TouchMeMark* marker = TouchMeMark::create(Vec2(10, 20), 50);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->finger, nullptr);
    EXPECT_EQ(marker->mark, nullptr);
    // With both children null, a width change must still be harmless and leave the marker where it
    // was.
    marker->setWidth(80);
    EXPECT_EQ(marker->getPosition(), Vec2(10, 20));
}

}  // namespace
