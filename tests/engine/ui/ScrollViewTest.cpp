// Scroll views driven by code: a content offset set at once or over a time
// (the ad ticker), and what touches do to a timed scroll.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::Node;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using testing_support::SceneHarness;

class ScrollViewTest : public ::testing::Test {
protected:
    // A 300 x 24 ticker over a 1100 x 24 container, at (100, 100).
    void SetUp() override {
        scene_ = harness_.runEmptyScene();
        container_ = Node::create();
        container_->setContentSize({1100, 24});
        view_ = ScrollView::create({300, 24}, container_);
        view_->setPosition(100, 100);
        scene_->addChild(view_);
    }
    SceneHarness harness_;
    engine::Scene* scene_ = nullptr;
    Node* container_ = nullptr;
    ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, TheGivenContainerIsScrolledAndChildrenGoIntoIt) {
    EXPECT_EQ(view_->getContainer(), container_);
    EXPECT_EQ(view_->getViewSize(), Size(300, 24));
    EXPECT_EQ(view_->getContentOffset(), Vec2::ZERO);
    Node* label = Node::create();
    view_->addChild(label, 0, 7);
    EXPECT_EQ(label->getParent(), container_);
    view_->setContentOffset({-300, 0});
    EXPECT_EQ(container_->convertToWorldSpace(Vec2::ZERO), Vec2(-200, 100));
    EXPECT_EQ(view_->getMinContainerOffset(), Vec2(-800, 0));
    view_->removeChild(label);
    EXPECT_EQ(container_->getChildrenCount(), 0u);
}

// A container that already had a parent was not added but still became the
// view's container, which then scrolled a node it did not hold.
TEST_F(ScrollViewTest, AContainerThatBelongsElsewhereIsRefused) {
    Node* elsewhere = Node::create();
    scene_->addChild(elsewhere);
    view_->setContainer(elsewhere);
    EXPECT_EQ(view_->getContainer(), container_);
    EXPECT_EQ(elsewhere->getParent(), scene_);
}

TEST_F(ScrollViewTest, OffsetOverADurationMovesLinearlyAndStopsThere) {
    view_->setContentOffset({0, 0});
    view_->setContentOffsetInDuration({-800, 0}, 2.0f);
    harness_.stepSeconds(0.5);
    EXPECT_NEAR(view_->getContentOffset().x, -200, 0.01);
    harness_.stepSeconds(1.0);
    EXPECT_NEAR(view_->getContentOffset().x, -600, 0.01);
    harness_.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -800);
    EXPECT_FALSE(view_->isAutoScrolling());
    harness_.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -800);
}

TEST_F(ScrollViewTest, OffsetsSetByCodeAreNotClampedAndReplaceATimedScroll) {
    view_->setContentOffsetInDuration({-800, 0}, 2.0f);
    harness_.stepSeconds(0.5);
    view_->setContentOffset({-300, 0});  // the ticker's "stand still" offset
    harness_.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -300);
    view_->setContentOffset({120, 0});
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, 120);
    view_->setContentOffsetInDuration({-50, 0}, 0);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, -50);
}

TEST_F(ScrollViewTest, APressStopsATimedScrollUnlessTouchesAreOff) {
    view_->setContentOffsetInDuration({-800, 0}, 2.0f);
    harness_.stepSeconds(0.5);
    harness_.touchDown({200, 110});
    float held = view_->getContentOffset().x;
    harness_.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view_->getContentOffset().x, held);
    harness_.touchUp({200, 110});

    view_->setTouchEnabled(false);
    view_->setContentOffset({0, 0});
    view_->setContentOffsetInDuration({-800, 0}, 2.0f);
    harness_.touchDown({200, 110});
    harness_.stepSeconds(1.0);
    harness_.touchUp({200, 110});
    EXPECT_LT(view_->getContentOffset().x, -400);
}

TEST_F(ScrollViewTest, DraggingBothWaysStaysWithinTheEdges) {
    container_->setContentSize({1100, 500});  // now it scrolls both ways
    view_->setContentSize({300, 200});
    view_->setContentOffset({-400, -150});
    harness_.touchDown({200, 150});
    harness_.touchMove({150, 175});
    harness_.stepSeconds(0.2);
    harness_.touchUp({150, 175});
    EXPECT_EQ(view_->getContentOffset(), Vec2(-450, -125));
    harness_.touchDown({200, 150});
    harness_.touchMove({250, 500});
    harness_.stepSeconds(0.2);
    harness_.touchUp({250, 500});
    EXPECT_EQ(view_->getContentOffset(), Vec2(-400, 0));
}

TEST_F(ScrollViewTest, AHandlerMayRemoveTheViewInEveryPhase) {
    // A touch callback that removed the view freed it while the view was still starting, moving or ending its
    // drag.
    for (auto phase :
         {engine::TouchEventType::BEGAN, engine::TouchEventType::MOVED, engine::TouchEventType::ENDED}) {
        ScrollView* view = ScrollView::create({300, 24}, Node::create());
        view->setPosition(100, 600);
        scene_->addChild(view);
        harness_.stepFrames(1);  // only the scene holds it now
        int removed = 0;
        view->addTouchEventListener([&, view, phase](engine::Ref*, engine::TouchEventType type) {
            if (type != phase || view->getParent() == nullptr) return;
            view->removeFromParent();
            ++removed;
        });
        harness_.drag({200, 610}, {150, 610}, 2);
        EXPECT_EQ(removed, 1) << int(phase);
        EXPECT_EQ(view_->getParent(), scene_);
        EXPECT_EQ(scene_->getChildrenCount(), 1u) << int(phase);
    }
}

}  // namespace
