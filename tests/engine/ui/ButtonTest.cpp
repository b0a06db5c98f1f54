// Image buttons: what a press, a drag and a release report, the picture
// shown in each state, zoom on press, the enabled flag and swallowing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/WidgetFixture.h"
#include "tests/support/Harness.h"

namespace {

using engine::Button;
using engine::Vec2;
using testing_support::Harness;

// Drives image buttons with simulated touches and checks the events they report, the picture they
// show and whether a touch reaches what lies behind. The fixture starts an empty scene and writes
// the pictures before each test, because a button cannot be made without its normal picture.
// Buttons from addButton stand at one fixed place, so touch points are plain numbers measured
// against it. Tests on events attach a trace string first, then touch, then compare the string.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = harness_.runEmptyScene();
        widget_test::writePicture(harness_, "n.png", 100, 40);
        widget_test::writePicture(harness_, "p.png", 100, 40, {0, 255, 0, 255});
        widget_test::writePicture(harness_, "d.png", 100, 40, {90, 90, 90, 255});
    }
    // A 100 x 40 button centred at (200, 300): it spans x 150..250, y 280..320.
    Button* addButton(const std::string& pressed = "p.png", const std::string& disabled = "d.png") {
        Button* button = Button::create("n.png", pressed, disabled);
        button->setPosition(200, 300);
        scene_->addChild(button);
        return button;
    }
    Harness harness_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(ButtonTest, PressDragAndReleaseReportWhatThePlayerDid) {
    struct Case {
        const char* name;
        // Needs at least two points, the press and the release. A path of two sends no moves; one
        // of four sends its second and third points as moves.
        std::vector<Vec2> path;  // down, moves..., up
        const char* events;
    };
    // The edge case is the corner 200 - 100 / 2 = 150, 300 - 40 / 2 = 280, so a point exactly on
    // the bounds counts as inside. Once pressed, a button keeps its touch: sliding off and back
    // still ends in a click.
    const Case cases[] = {
        {"tap inside", {{200, 300}, {200, 300}}, "BEGAN ENDED click"},
        {"tap on the edge", {{150, 280}, {150, 280}}, "BEGAN ENDED click"},
        {"tap outside is not claimed", {{260, 300}, {260, 300}}, ""},
        {"slide off and release outside",
         {{200, 300}, {240, 300}, {300, 300}, {300, 300}},
         "BEGAN MOVED MOVED CANCELED"},
        {"slide off and back, release inside",
         {{200, 300}, {300, 300}, {210, 300}, {210, 300}},
         "BEGAN MOVED MOVED ENDED click"},
        {"press outside, release inside", {{100, 300}, {200, 300}, {200, 300}}, ""},
    };
    for (const Case& c : cases) {
        Button* button = addButton();
        std::string trace;
        widget_test::traceEvents(button, trace);
        harness_.touchDown(c.path.front());
        for (size_t i = 1; i + 1 < c.path.size(); ++i) harness_.touchMove(c.path[i]);
        harness_.touchUp(c.path.back());
        EXPECT_EQ(trace, c.events) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, PicturesFollowTheStateAndFallBackToTheNormalOne) {
    Button* button = addButton();
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 40));
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    harness_.touchDown({200, 300});
    EXPECT_EQ(button->getShownRenderer(), button->getRendererPressed());
    harness_.touchMove({400, 300});  // off the button: normal again while still held
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    harness_.touchUp({400, 300});
    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
    button->setEnabled(true);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());

    // Lies over the first button, which is still in the scene, so the touch below meets this one
    // first. With no pressed or disabled renderer, the normal one has to stand in for both.
    Button* plain = addButton("", "");
    EXPECT_EQ(plain->getRendererPressed(), nullptr);
    plain->setEnabled(false);
    EXPECT_EQ(plain->getShownRenderer(), plain->getRendererNormal());
    plain->setEnabled(true);
    harness_.touchDown({200, 300});
    EXPECT_EQ(plain->getShownRenderer(), plain->getRendererNormal());
    harness_.touchUp({200, 300});
}

TEST_F(ButtonTest, ZoomOnPressGrowsThePictureNotTheHitArea) {
    Button* button = addButton("", "");
    button->setPressedActionEnabled(true);
    engine::Sprite* picture = button->getRendererNormal();
    harness_.touchDown({200, 300});
    harness_.stepSeconds(0.05);
    // The default zoom adds 0.1 to the picture's scale. The picture is then 110 wide and spans x
    // 145..255, so x 252 lies on it but outside the button's own 150..250.
    EXPECT_FLOAT_EQ(picture->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 40));
    // Just outside the unzoomed picture: still off the button.
    EXPECT_FALSE(button->hitTest({252, 300}));
    harness_.touchUp({200, 300});
    harness_.stepSeconds(0.05);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);

    // The zoom is an amount added to 1, not a factor: 0.5 gives 1.5.
    button->setZoomScale(0.5f);
    harness_.touchDown({200, 300});
    harness_.stepSeconds(0.1);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.5f);
    harness_.touchUp({200, 300});
}

TEST_F(ButtonTest, ButtonsSwallowTheirTouchesButDisabledOrHiddenOnesLetThemThrough) {
    // The count is not set back between steps, so the expectations below are running totals: 1
    // means one tap let through so far.
    int* behind = widget_test::countTouchesBehind(scene_);
    Button* button = addButton();
    std::string trace;
    widget_test::traceEvents(button, trace);

    harness_.tap({200, 300});
    EXPECT_EQ(*behind, 0);
    EXPECT_EQ(trace, "BEGAN ENDED click");

    harness_.tap({400, 300});
    EXPECT_EQ(*behind, 1);

    trace.clear();
    button->setEnabled(false);
    harness_.tap({200, 300});
    EXPECT_EQ(*behind, 2);
    EXPECT_EQ(trace, "");

    button->setEnabled(true);
    button->setVisible(false);
    harness_.tap({200, 300});
    EXPECT_EQ(*behind, 3);
    EXPECT_EQ(trace, "");

    button->setVisible(true);
    button->setSwallowTouches(false);
    harness_.tap({200, 300});
    EXPECT_EQ(*behind, 4);
    EXPECT_EQ(trace, "BEGAN ENDED click");
}

TEST_F(ButtonTest, TwoButtonsInOnePlaceOnlyTheVisibleOneReacts) {
    // A switch shows one of its two buttons at a time.
    Button* on = addButton();
    Button* off = addButton();
    std::string onTrace, offTrace;
    widget_test::traceEvents(on, onTrace);
    widget_test::traceEvents(off, offTrace);
    off->setVisible(false);  // the later one is in front, but hidden
    harness_.tap({200, 300});
    EXPECT_EQ(onTrace, "BEGAN ENDED click");
    EXPECT_EQ(offTrace, "");
}

TEST_F(ButtonTest, DisablingDuringAPressCancelsIt) {
    Button* button = addButton();
    std::string trace;
    widget_test::traceEvents(button, trace);
    harness_.touchDown({200, 300});
    button->setEnabled(false);
    harness_.touchUp({200, 300});
    // Read after the release, so the test leaves open whether the cancel comes with the disabling
    // or with the release. What counts is that it comes once and no click follows.
    EXPECT_EQ(trace, "BEGAN CANCELED");
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
}

TEST_F(ButtonTest, HitTestFollowsTransformsOfTheButtonAndItsParents) {
    auto* parent = engine::Node::create();
    parent->setPosition(400, 400);
    parent->setRotation(90);  // clockwise: local +x points down the screen
    parent->setScale(2);
    scene_->addChild(parent);
    Button* button = Button::create("n.png");
    button->setPosition(50, 0);  // 100 design points below the parent
    parent->addChild(button);
    // The 100 x 40 button, doubled and turned, spans x 360..440, y 200..400.
    EXPECT_TRUE(button->hitTest({400, 300}));
    EXPECT_TRUE(button->hitTest({365, 205}));
    // A box doubled but not turned would span x 300..500 and include this point, so the miss
    // proves the turn. The next point lies 10 beyond the turned box, which ends at y 400.
    EXPECT_FALSE(button->hitTest({300, 300}));
    EXPECT_FALSE(button->hitTest({400, 410}));
    // A scale of 0 has no inverse to carry a point back into the button, so even its centre has to
    // come out as a miss.
    button->setScale(0);
    EXPECT_FALSE(button->hitTest({400, 300}));
}

TEST_F(ButtonTest, MissingNormalPictureGivesNoButtonAndMissingOthersAreLeftOut) {
    EXPECT_EQ(Button::create("missing.png"), nullptr);
    Button* button = Button::create("n.png", "missing.png", "missing.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getRendererPressed(), nullptr);
    EXPECT_EQ(button->getRendererDisabled(), nullptr);
    // A failed load returns false and leaves the size of the earlier picture in place.
    EXPECT_FALSE(button->loadTextureNormal("missing.png"));
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 40));
}

TEST_F(ButtonTest, ReleaseHandlerMayRemoveTheButtonAndItsPanel) {
    // A close button that removes the dialog it sits in, on release.
    auto* panel = engine::Node::create();
    scene_->addChild(panel);
    Button* close = Button::create("n.png");
    close->setPosition(200, 300);
    panel->addChild(close);
    bool closed = false;
    // Runs in the middle of the release, while the button is still reporting it, so the button
    // must outlast the removal of its own parent. The captured locals live until both taps are
    // done.
    close->addClickEventListener([&](engine::Ref*) {
        panel->removeFromParent();
        closed = true;
    });
    harness_.tap({200, 300});
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    harness_.tap({200, 300});  // nothing left to hear it
}

TEST_F(ButtonTest, ButtonRemovedWithCleanupAndAddedAgainStillWorks) {
    Button* button = addButton();
    // Keeps the button alive while no parent holds it. The matching release comes after addChild,
    // when the scene holds it again; any earlier and it could be destroyed before it is added
    // back.
    button->retain();
    button->removeFromParent();  // cleanup drops the listener
    scene_->addChild(button);
    button->release();
    std::string trace;
    widget_test::traceEvents(button, trace);
    harness_.tap({200, 300});
    EXPECT_EQ(trace, "BEGAN ENDED click");
}

}  // namespace
