// Page views: where pages sit, which drags turn a page, and the page-turn
// report the how-to guide redraws its dots from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::Node;
using engine::PageView;
using engine::Vec2;
using testing_support::SceneHarness;

// Feeds made-up touches and direct calls to a six-page view, then compares three results: the
// current page index, the x of the inner container and the text in turns_. SetUp registers a
// listener that appends each reported page to turns_, so "3 " means one report of page 3. Touch
// helpers finish with the finger lifted, and a test steps time itself when it needs the slide to
// end.
class PageViewTest : public ::testing::Test {
protected:
    // A 640 x 730 view at (60, 300) with six pages: on screen x 60..700.
    void SetUp() override {
        scene_ = harness_.runEmptyScene();
        view_ = PageView::create();
        view_->setContentSize({640, 730});
        view_->setPosition(60, 300);
        for (int i = 0; i < 6; ++i) {
            Node* page = Node::create();
            page->setContentSize({640, 730});
            view_->addPage(page);
        }
        view_->addEventListener([this](PageView*, long page) { turns_ += std::to_string(page) + " "; });
        scene_->addChild(view_);
    }
    void swipe(float fromX, float toX, int moves = 5) { harness_.drag({fromX, 600}, {toX, 600}, moves); }
    // Holding still for 0.3 s before lifting leaves no flick speed, so distance alone decides. A
    // quarter of 640 is 160: a slow 200 turns the page and a slow 80 does not, while a quick 60
    // does.
    void slowSwipe(float fromX, float toX) {
        harness_.touchDown({fromX, 600});
        for (int i = 1; i <= 4; ++i) harness_.touchMove({fromX + (toX - fromX) * float(i) / 4, 600});
        harness_.stepSeconds(0.3);
        harness_.touchUp({toX, 600});
    }
    // Grows more negative as pages advance: page 3 rests at -1920.
    [[nodiscard]] float offsetX() const { return view_->getInnerContainerPosition().x; }

    SceneHarness harness_;
    engine::Scene* scene_ = nullptr;
    PageView* view_ = nullptr;
    std::string turns_;
};

TEST_F(PageViewTest, PagesSitOneViewWidthApart) {
    EXPECT_EQ(view_->getInnerContainerSize(), engine::Size(640 * 6, 730));
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(view_->getItem(i)->getBoundingBox().origin, Vec2(640.0f * float(i), 0)) << "page " << i;
    }
    EXPECT_EQ(view_->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

TEST_F(PageViewTest, DragsTurnOnePageOrSettleBack) {
    struct Case {
        const char* name;
        float from, to;
        bool slow;
        long page;
    };
    // Each row starts on page 2.
    const Case cases[] = {
        {"slow drag past a quarter turns forward", 500, 300, true, 3},
        {"slow drag past a quarter turns back", 300, 500, true, 1},
        {"slow short drag settles back", 500, 420, true, 2},
        {"quick flick turns", 500, 440, false, 3},
        {"quick flick back turns back", 440, 500, false, 1},
        {"a drag of two pages turns only one", 690, 70, true, 3},
        {"a tap turns nothing", 400, 400, false, 2},
    };
    for (const Case& c : cases) {
        // Every row shares one view, so the page and the reports left by the row before must be
        // reset.
        view_->setCurrentPageIndex(2);
        turns_.clear();
        if (c.slow)
            slowSwipe(c.from, c.to);
        else
            swipe(c.from, c.to);
        // Checked before time is stepped: index and report change on release, and the slide
        // follows.
        EXPECT_EQ(view_->getCurrentPageIndex(), c.page) << c.name;
        EXPECT_EQ(turns_, c.page == 2 ? "" : std::to_string(c.page) + " ") << c.name;
        harness_.stepSeconds(PageView::kTurnDuration);
        EXPECT_FLOAT_EQ(offsetX(), -640.0f * float(c.page)) << c.name;
        EXPECT_FALSE(view_->isAutoScrolling()) << c.name;
    }
}

TEST_F(PageViewTest, FirstAndLastPagesDoNotTurnFurther) {
    slowSwipe(300, 600);
    EXPECT_EQ(view_->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(offsetX(), 0);  // could not be pulled past the first page
    // Six pages end at index 5, so 99 is clamped to 5.
    view_->setCurrentPageIndex(99);
    EXPECT_EQ(view_->getCurrentPageIndex(), 5);
    slowSwipe(600, 100);
    harness_.stepSeconds(0.5);
    EXPECT_EQ(view_->getCurrentPageIndex(), 5);
    EXPECT_FLOAT_EQ(offsetX(), -640 * 5);
    // Neither a page set by code nor a blocked drag is reported.
    EXPECT_EQ(turns_, "");
}

TEST_F(PageViewTest, ScrollToPageSlidesAndReportsOnce) {
    view_->scrollToPage(4);
    EXPECT_EQ(turns_, "4 ");
    // Stops in mid-slide; the further 0.2 s carries it past the end.
    harness_.stepSeconds(0.15);
    EXPECT_LT(offsetX(), 0);
    EXPECT_GT(offsetX(), -640 * 4);
    harness_.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(offsetX(), -640 * 4);
    // Already on page 4, so no second report is added.
    view_->scrollToPage(4);
    EXPECT_EQ(turns_, "4 ");
}

TEST_F(PageViewTest, RemovingPagesKeepsTheCurrentPageInRange) {
    view_->setCurrentPageIndex(5);
    // Five pages leave 0 to 4 as valid indexes, so the view falls back to 4 and its offset follows
    // to -2560.
    view_->removePageAtIndex(5);
    EXPECT_EQ(view_->getPageCount(), 5u);
    EXPECT_EQ(view_->getCurrentPageIndex(), 4);
    EXPECT_FLOAT_EQ(offsetX(), -640 * 4);
    view_->removeAllPages();
    EXPECT_EQ(view_->getCurrentPageIndex(), 0);
    slowSwipe(500, 100);  // nothing to turn; nothing breaks
    EXPECT_EQ(turns_, "");
}

}  // namespace
