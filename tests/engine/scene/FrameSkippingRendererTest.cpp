// A window leaves out frames that would show what it already shows. Leaving
// out one that changed something is the fault that matters: the player would
// see a stale screen. Each visible change below must reach the device, and
// the pixels read back must show it; frames with no change must not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "engine/media/Texture2D.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/FrameSkippingRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/support/Harness.h"
#include "tests/support/RenderHarness.h"

namespace {

using engine::Vec2;
using testing_support::RenderHarness;
namespace colors = testing_support::colors;

class FrameSkipping : public ::testing::Test {
protected:
    FrameSkipping() : render_(harness_, 375, 667), skipping_(render_.renderer()) {
        RenderHarness::addSystemFontPaths();
        scene_ = harness_.runEmptyScene();
        engine::Director::getInstance()->setRenderer(&skipping_);
        RenderHarness::writeSolidPicture("red.png", 100, 40, colors::kRed);
        RenderHarness::writeSolidPicture("green.png", 100, 40, colors::kGreen);
    }
    ~FrameSkipping() override { engine::Director::getInstance()->setRenderer(&render_.renderer()); }

    // Frames drawn on the device while stepping `frames`.
    unsigned long drawnOver(int frames) {
        const unsigned long before = skipping_.framesDrawn();
        harness_.stepFrames(frames);
        return skipping_.framesDrawn() - before;
    }
    engine::Color4B shown(Vec2 at) {
        render_.readBack();
        return render_.pixelAt(at);
    }

    testing_support::Harness harness_;
    RenderHarness render_;
    engine::FrameSkippingRenderer skipping_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(FrameSkipping, AStillSceneIsDrawnOnceAndThenLeftOut) {
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(200, 300);
    scene_->addChild(sprite);
    // An update that sets what is already there changes nothing drawn.
    sprite->schedule([sprite](float) { sprite->setPosition(200, 300); }, "busy but still");
    EXPECT_EQ(drawnOver(1), 1u);
    EXPECT_EQ(drawnOver(30), 0u);
    EXPECT_EQ(skipping_.framesSkipped(), 30u);
    EXPECT_TRUE(testing_support::colorNear(shown({200, 300}), colors::kRed));
}

TEST_F(FrameSkipping, EveryVisibleChangeIsDrawn) {
    struct Case {
        const char* name;
        std::function<void(engine::Sprite*)> change;
        Vec2 look;  // where the change shows, and what it shows there
        engine::Color4B expected;
    };
    const Case cases[] = {
        {"moved", [](engine::Sprite* s) { s->setPosition(500, 300); }, {500, 300}, colors::kRed},
        {"hidden", [](engine::Sprite* s) { s->setVisible(false); }, {200, 300}, colors::kBlack},
        {"tinted",
         [](engine::Sprite* s) { s->setColor(engine::Color3B(0, 0, 0)); },
         {200, 300},
         colors::kBlack},
        {"faded out", [](engine::Sprite* s) { s->setOpacity(0); }, {200, 300}, colors::kBlack},
        {"scaled up", [](engine::Sprite* s) { s->setScale(3); }, {320, 300}, colors::kRed},
        {"given another picture",
         [](engine::Sprite* s) { s->setTexture(engine::TextureCache::getInstance().addImage("green.png")); },
         {200, 300},
         colors::kGreen},
        {"its picture's pixels replaced",
         [](engine::Sprite* s) { s->getTexture()->setImage(engine::Image(100, 40, colors::kBlue)); },
         {200, 300},
         colors::kBlue},
        {"removed", [](engine::Sprite* s) { s->removeFromParent(); }, {200, 300}, colors::kBlack},
        {"covered by a new node",
         [](engine::Sprite* s) {
             s->getParent()->addChild(engine::LayerColor::create(engine::Color4B(0, 255, 0, 255)));
         },
         {200, 300},
         colors::kGreen},
    };
    for (const Case& c : cases) {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::Sprite* sprite = engine::Sprite::create("red.png");
        sprite->setPosition(200, 300);
        scene_->addChild(sprite);
        drawnOver(2);
        c.change(sprite);
        EXPECT_EQ(drawnOver(1), 1u) << c.name;
        EXPECT_TRUE(testing_support::colorNear(shown(c.look), c.expected))
            << c.name << ": " << testing_support::describe(shown(c.look));
        EXPECT_EQ(drawnOver(5), 0u) << c.name << ": nothing changed after it";
        scene_->removeAllChildren();
        drawnOver(1);
    }
}

TEST_F(FrameSkipping, ARunningActionDrawsEachFrameAndAPauseDrawsNone) {
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(100, 300);
    scene_->addChild(sprite);
    sprite->runAction(
        engine::Sequence::create({engine::MoveBy::create(0.5f, {200, 0}), engine::DelayTime::create(1),
                                  engine::MoveBy::create(0.5f, {0, 100})}));
    EXPECT_EQ(drawnOver(30), 30u) << "moving";
    EXPECT_EQ(drawnOver(58), 0u) << "waiting";
    drawnOver(2);  // the wait ends between these two
    EXPECT_EQ(drawnOver(28), 28u) << "moving again";
    EXPECT_TRUE(testing_support::colorNear(shown({300, 400}), colors::kRed));
}

TEST_F(FrameSkipping, AButtonPressedByATapShowsItsPressedPicture) {
    engine::Button* button = engine::Button::create("red.png", "green.png");
    button->setPosition(200, 300);
    scene_->addChild(button);
    drawnOver(2);
    // Each touch is delivered and drawn in one stepped frame.
    unsigned long before = skipping_.framesDrawn();
    harness_.touchDown({200, 300});
    EXPECT_EQ(skipping_.framesDrawn() - before, 1u);
    EXPECT_TRUE(testing_support::colorNear(shown({200, 300}), colors::kGreen));
    before = skipping_.framesDrawn();
    harness_.touchUp({200, 300});
    EXPECT_EQ(skipping_.framesDrawn() - before, 1u);
    EXPECT_TRUE(testing_support::colorNear(shown({200, 300}), colors::kRed));
}

TEST_F(FrameSkipping, ALabelGivenNewTextIsDrawn) {
    engine::Label* label = engine::Label::createWithTTF("I", "ipaexg.ttf", 60);
    ASSERT_NE(label, nullptr);
    label->setPosition(375, 667);
    scene_->addChild(label);
    drawnOver(2);
    render_.readBack();
    const engine::Image before = render_.image();
    label->setString("WWWW");
    EXPECT_EQ(drawnOver(1), 1u);
    render_.readBack();
    EXPECT_NE(render_.image().pixels, before.pixels);
    label->setString("WWWW");
    EXPECT_EQ(drawnOver(1), 0u) << "the same text again changes nothing";
}

TEST_F(FrameSkipping, HiddenDrawsNothingAndShowingAgainDrawsAtOnce) {
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(200, 300);
    scene_->addChild(sprite);
    drawnOver(1);
    skipping_.setHidden(true);
    sprite->runAction(engine::MoveBy::create(1, {100, 0}));
    EXPECT_EQ(drawnOver(20), 0u);
    skipping_.setHidden(false);
    sprite->stopAllActions();
    EXPECT_EQ(drawnOver(1), 1u) << "unchanged since it hid, but what it showed is gone";
    skipping_.invalidate();
    EXPECT_EQ(drawnOver(1), 1u) << "uncovered";
}

TEST_F(FrameSkipping, AFrameAfterAPassIntoATargetIsAlwaysDrawn) {
    // The grid node draws its children into a texture each frame: the quad
    // that shows it stays the same while its pixels change.
    engine::NodeGrid* grid = engine::NodeGrid::create();
    ASSERT_NE(grid, nullptr);
    engine::Sprite* sprite = engine::Sprite::create("red.png");
    sprite->setPosition(200, 300);
    grid->addChild(sprite);
    scene_->addChild(grid);
    grid->startTiles(2, 2);
    drawnOver(1);
    EXPECT_EQ(drawnOver(3), 3u);
}

}  // namespace
