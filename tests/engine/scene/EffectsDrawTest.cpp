// The tile wipe, transitions and particles, read back as pixels.
#include <gtest/gtest.h>

#include "engine/action/CompositeActions.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TiledFadeOutDown.h"
#include "engine/scene/TransitionScene.h"
#include "tests/support/RenderHarness.h"

using engine::Color4B;
using engine::LayerColor;
using engine::NodeGrid;
using engine::Rect;
using engine::Vec2;
using testing_support::colorNear;
using testing_support::describe;
using testing_support::Harness;
using testing_support::RenderHarness;
using namespace testing_support::colors;

namespace {

// Checks visual effects by advancing the engine a set time, drawing the scene and comparing chosen
// pixels with the colours due at that moment. The drawing tests build a Harness and a
// RenderHarness on top of it, start a scene, then call stepSeconds and draw in that order, so the
// pixels read belong to the time reached. Positions are design points on a 750 by 1334 area with y
// pointing up. The first test draws nothing: it checks the scale formula itself, in which row 0 is
// the top row and shrinks first.
TEST(TiledFadeOutDown, SweepsFromTheTopRowDown) {
    const int rows = 30;
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
        for (int row = 1; row < rows; ++row) {
            EXPECT_GE(engine::TiledFadeOutDown::tileScale(row, rows, t),
                      engine::TiledFadeOutDown::tileScale(row - 1, rows, t))
                << "row " << row << " at " << t;
        }
    }
    // The ends must be exact, not merely close: full cover at 0 and nothing left at 1, in each of
    // the 30 rows.
    for (int row = 0; row < rows; ++row) {
        EXPECT_EQ(engine::TiledFadeOutDown::tileScale(row, rows, 0), 1);
        EXPECT_EQ(engine::TiledFadeOutDown::tileScale(row, rows, 1), 0);
    }
}

TEST(TiledFadeOutDown, HalfWayTopIsGoneBottomStillCovered) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    scene->addChild(LayerColor::create(kWhite));
    Rect area(0, 0, 750, 1334);
    NodeGrid* grid = NodeGrid::create(area);
    grid->addChild(LayerColor::create(kBlack, 750, 1334));
    grid->setAnchorPoint({0, 0});
    scene->addChild(grid);
    grid->runAction(engine::TiledFadeOutDown::create(1.0f, {1, 30}));
    harness.stepSeconds(0.5);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({375, 1300}), kWhite)) << "top strip should be gone";
    EXPECT_TRUE(colorNear(render.pixelAt({375, 20}), kBlack)) << "bottom strip should still cover";
    // A strip in the sweep has shrunk about its centre: its edges show white.
    int row = 14;
    float scale = grid->getTileScale(0, row);
    EXPECT_GT(scale, 0);
    EXPECT_LT(scale, 1);
    float stripH = 1334.0f / 30;
    float centreY = 1334 - stripH * (float(row) + 0.5f);
    EXPECT_TRUE(colorNear(render.pixelAt({375, centreY}), kBlack))
        << describe(render.pixelAt({375, centreY}));
    EXPECT_TRUE(colorNear(render.pixelAt({375 + 375 * scale + 10, centreY}), kWhite));
}

// Runs a red scene and makes a blue one to change to.
struct RedThenBlue {
    engine::Scene* first;
    engine::Scene* second;
};
// The first scene is already running on return. The second is only built, and the caller hands it
// to a transition.
RedThenBlue redThenBlue(Harness& harness) {
    engine::Scene* first = harness.runEmptyScene();
    first->addChild(LayerColor::create({255, 0, 0, 255}));
    engine::Scene* second = engine::Scene::create();
    second->addChild(LayerColor::create({0, 0, 255, 255}));
    return {first, second};
}

TEST(Transitions, FadeCoversWithTheColourAtHalfTime) {
    Harness harness;
    RenderHarness render(harness);
    auto [first, second] = redThenBlue(harness);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.8f, second, {255, 255, 255}));
    struct Sample {
        double after;
        Color4B expected;
    };
    // Quarter way: red half covered by white; half way: white; three quarters: blue half uncovered.
    const Sample samples[] = {
        {0.2, {255, 128, 128, 255}}, {0.2, {255, 255, 255, 255}}, {0.2, {128, 128, 255, 255}}};
    for (const Sample& s : samples) {
        harness.stepSeconds(s.after);
        render.draw();
        Color4B got = render.pixelAt({375, 667});
        EXPECT_TRUE(colorNear(got, s.expected, 24)) << describe(got);
    }
}

// A pushed fade had no outgoing scene: its first half showed only the colour,
// and the scene beneath must still be there, untouched, after a pop.
TEST(Transitions, APushedFadeShowsTheSceneBeneathAndLeavesItOnTheStack) {
    Harness harness;
    RenderHarness render(harness);
    auto [first, second] = redThenBlue(harness);
    engine::Director::getInstance()->pushScene(engine::TransitionFade::create(0.8f, second, {255, 255, 255}));
    harness.stepSeconds(0.2);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({375, 667}), {255, 128, 128, 255}, 24))
        << describe(render.pixelAt({375, 667}));
    harness.stepSeconds(0.8);
    ASSERT_EQ(harness.runningScene(), second);
    engine::Director::getInstance()->popScene();
    harness.stepFrames(1);
    ASSERT_EQ(harness.runningScene(), first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    render.draw();
    EXPECT_TRUE(colorNear(render.pixelAt({375, 667}), {255, 0, 0, 255}))
        << describe(render.pixelAt({375, 667}));
}

TEST(Transitions, CrossFadeBlendsTheScenes) {
    Harness harness;
    RenderHarness render(harness);
    auto [first, second] = redThenBlue(harness);
    engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(0.8f, second));
    harness.stepSeconds(0.4);
    render.draw();
    Color4B got = render.pixelAt({375, 667});
    // Half of red plus half of blue gives 128 in each channel. Showing the scenes one after the
    // other would never mix them.
    EXPECT_TRUE(colorNear(got, {128, 0, 128, 255}, 24)) << describe(got);
}

TEST(ParticleSystem, BurstSpreadsThenDies) {
    Harness harness;
    RenderHarness render(harness);
    engine::Scene* scene = harness.runEmptyScene();
    std::string dot = RenderHarness::writeSolidPicture("dot.png", 8, 8, kWhite);
    engine::RefPtr<engine::ParticleSystem> keep(engine::ParticleSystem::createExplosion(700));
    engine::ParticleSystem* burst = keep.get();
    burst->setTexture(engine::TextureCache::getInstance().addImage(dot));
    burst->setDuration(0.5f);
    burst->setLife(0.5f);
    burst->setLifeVar(0.2f);
    burst->setGravity({0, -150});
    burst->setSpeed(410);
    burst->setSpeedVar(30);
    burst->setRadialAccel(350);
    burst->setStartSize(30);
    burst->setEndSize(10);
    burst->setStartColor({1, 1, 1, 1});
    burst->setStartColorVar({0, 0, 0, 0});
    burst->setEndColor({1, 1, 1, 1});
    burst->setEndColorVar({0, 0, 0, 0});
    burst->setEmissionRate(180);
    burst->setBlendAdditive(false);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(375, 667);
    scene->addChild(burst);
    harness.stepSeconds(0.3);
    // 180 a second for 0.3 s, none of them old enough yet to die (the
    // shortest life is 0.5 - 0.2 s): 54.
    EXPECT_EQ(burst->getParticleCount(), 54);
    render.draw();
    // Something was drawn away from the centre, in a ring around it.
    int lit = 0;
    for (float a = 0; a < 360; a += 5) {
        float r = 0.3f * 410;
        Vec2 at(375 + r * std::cos(a * 3.14159f / 180), 667 + r * std::sin(a * 3.14159f / 180));
        for (float d = -60; d <= 60; d += 10) {
            Vec2 p = at + (at - Vec2(375, 667)).normalized() * d;
            if (render.pixelAt(p).r > 200) {
                ++lit;
                break;
            }
        }
    }
    EXPECT_GT(lit, 10);
    harness.stepSeconds(1.5);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "finished emitter should remove itself";
}

}  // namespace
